#pragma once

#include <map>

#include "game/core/Game.h"
#include "game/core/update/UpdateHandle.h"

namespace engine {
class RigidBody;
}  // namespace engine

namespace fernwick {

class PersistentUpdateService;
class RagdollModule;

/// The bodies of the physical bones that make up one part of a guest.
struct BodyPart {
    static void Describe(Schema<BodyPart>& schema);

    std::vector<Ref<RigidBody>> Bones;
};

/// Lets several influencers weaken the drives of a guest's hands: each hand eases its bones' accuracy multipliers
/// towards the lowest value that any influencer asks of it.
class RagdollBonesAccuracy final : public Component {
public:
    static void Describe(Schema<RagdollBonesAccuracy>& schema);

    /// Only the two hands take values; anything else is ignored.
    void SetValue(const BodyPart& bodyPart, float value, int influencer);
    const BodyPart& HandLeft() const { return _handLeft; }
    const BodyPart& HandRight() const { return _handRight; }

private:
    void Inject(Container& services) override;
    void OnEnable() override;
    void OnDisable() override;
    void Tick(float delta);
    void Ease(const BodyPart& part, float target, float fraction) const;

    float _changeSpeed = 1;  ///< Per second: the share of the gap that the multipliers close.
    BodyPart _handLeft;
    BodyPart _handRight;

    Ref<PersistentUpdateService> _persistentUpdateService;
    Ref<RagdollModule> _ragdollModule;
    UpdateHandle _handle{this};
    std::map<const BodyPart*, std::map<int, float>> _bodyParts;
};

}  // namespace fernwick
