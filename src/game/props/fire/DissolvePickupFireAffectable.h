#pragma once

#include "engine/render/material/Material.h"
#include "engine/scene/tweens/Tween.h"
#include "game/grab/pickups/IDisableObject.h"
#include "game/props/fire/IFireAffectable.h"
#include "game/spatial/refresh/IRefreshable.h"

namespace engine {
class LodGroup;
class ParticleSystem;
class Renderer;
}  // namespace engine

namespace fernwick {

class DynamicFireLogic;
class HandsGrabber;
class ObjectActivityLODs;
class ObjectPooler;
class ParticlesPool;
class Pickup;
class RefreshOnDisablePickup;

/// Makes a thing of paper or card burn away in a flame: it falls from the hand, can no longer be taken, burns over its
/// surface as its look is eaten away, and after two seconds it is gone. Put right, it is whole again. A thing drawn in
/// several pieces (a poster's strips) names the others beside its main renderer, and they all burn together.
class DissolvePickupFireAffectable final : public Component,
                                           public IFireAffectable,
                                           public IRefreshListener,
                                           public IDisableObject {
public:
    static void Describe(Schema<DissolvePickupFireAffectable>& schema);

    static constexpr float DissolveDuration = 2;  ///< Seconds from the first flame to nothing.
    static constexpr float DropDistance = 10;     ///< How far down a burnt thing is put, out of the way.

    /// Burns it, once; the flame's strength does not matter.
    void FireAffect(float fireStrength) override;
    /// Whole again, and the player's to take.
    void Refresh() override;

    bool IsFired() const { return _isFired; }

    Event<> OnFireAffected;  ///< It has burnt away.

private:
    void Inject(Container& services) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

    /// A renderer that burns, and the look of each of its slots when whole.
    struct Burning {
        Ref<Renderer> renderer;
        std::vector<Asset<Material>> own;
    };

    /// The look that it burns away with in place of `material`, or none.
    Asset<Material> BurningTwinOf(const Asset<Material>& material) const;
    void ChangeVisualState(bool visible);
    void ShowOwnLook();
    void StopFire();
    void BurntAway();

    Ref<Renderer> _mainRenderer;  ///< Its own renderer when not given.
    std::vector<Ref<Renderer>> _otherRenderers;
    float _fxFireRate = 30;
    Ref<ObjectActivityLODs> _objectActivityLODs;

    Ref<HandsGrabber> _handsGrabber;
    Ref<ObjectPooler> _objectPooler;
    Ref<DynamicFireLogic> _dynamicFireLogic;
    Ref<LodGroup> _lodGroup;
    std::vector<Burning> _burning;  ///< The main renderer first.
    std::vector<Ref<Pickup>> _pickups;
    Ref<RefreshOnDisablePickup> _refreshOnDisablePickup;
    Ref<ParticlesPool> _fireFxPool;

    bool _isFired = false;
    Tween _dissolve;
    std::vector<Ref<ParticleSystem>> _fireFx;  ///< Burning on its surfaces.
};

}  // namespace fernwick
