#pragma once

#include "game/spatial/sound/ContactAudio.h"

namespace fernwick {

/// Gives a physical object its knocks, hard or soft by the force of the blow, and its scrape.
class PhysicInteractAudio final : public ContactAudio {
public:
    /// Other knocks for some of the object's colliders: a hammer's head is not its handle.
    struct ColliderSound {
        static void Describe(Schema<ColliderSound>& schema);

        std::vector<Ref<Collider>> colliders;
        Asset<Sound> softSound;
        Asset<Sound> hardSound;
    };

    static void Describe(Schema<PhysicInteractAudio>& schema);

    /// Null when no entry lists it.
    const ColliderSound* FindColliderSound(const Ref<Collider>& collider) const;

private:
    void Knock(const Collision& collision) override;

    Asset<Sound> _hardCollisionSound;
    Asset<Sound> _softCollisionSound;
    bool _useImpulseVolumeInfuence = false;
    float _impulseVolumeInfuence = 0.5f;  ///< Volume for each newton second, up to 1.
    bool _haveUniqueColliderSound = false;
    std::vector<ColliderSound> _colliderSounds;
};

}  // namespace fernwick
