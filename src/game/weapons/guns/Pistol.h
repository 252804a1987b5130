#pragma once

#include "engine/animation/Animator.h"
#include "engine/physics/Query.h"
#include "game/core/Game.h"
#include "game/core/sound/Sound.h"
#include "game/player/damage/IGun.h"
#include "game/player/damage/IShootable.h"

namespace fernwick {

class DynamicActivationZoneLogic;
class IActorEvents;
class IAudioService;
class ObjectPooler;
class ParticlesPool;
class PlayerCamera;

/// A gun that hits at once what its ray meets: from the player's eye when the player fires it, from the muzzle in a
/// guest's hand. Each shot scares the guests around the shooter and marks what it hits.
class Pistol final : public Component, public IGun, public IShootable, public IGunShootable {
public:
    static void Describe(Schema<Pistol>& schema);

    /// Once a shot, before its ray.
    Event<> OnShoot;

    SceneObject& GunObject() const override { return Owner(); }
    GunType GetGunType() const override { return GunType::Pistol; }
    float Damage() const override { return _damage; }
    SceneObject& ShotOrigin() const override { return *_shotOrigin; }

    void Shoot() override;
    void Shoot(Vec3 direction, LayerMask layerMask, bool isActor) override;
    /// From the muzzle; `onHit` hears of what the ray met.
    void Shoot(Vec3 direction, LayerMask layerMask, const std::function<void(const RaycastHit&)>& onHit);
    void Shoot(Vec3 origin, Vec3 direction, LayerMask layerMask,
               const std::function<void(const RaycastHit&)>& onHit = {});

private:
    void Inject(Container& services) override;
    void Awake() override;
    void Start() override;
    /// `fromTheEye`: the player's shot along the crosshair, which meets a guest wherever it is drawn.
    void Fire(Vec3 origin, Vec3 direction, LayerMask layerMask, const std::function<void(const RaycastHit&)>& onHit,
              bool fromTheEye);

    Ref<SceneObject> _shotOrigin;
    float _hitImpulse = 0;              ///< Metres a second given to a body that is hit.
    float _hitAffectableImpulse = 150;  ///< What a receiver is told of the blow.
    Asset<Sound> _shotSound;
    LayerMask _hitLayerMask;
    Ref<Animator> _animator;  ///< The gun's own, if it has one: it plays the shot's state from the start on each shot.
    float _damage = 0;
    float _fearReactRange = 5;  ///< Metres.

    Ref<IAudioService> _audioManager;
    Ref<ObjectPooler> _objectPooler;
    Ref<PlayerCamera> _playerCamera;
    Ref<DynamicActivationZoneLogic> _dynamicActivationZoneLogic;
    Ref<IActorEvents> _eventCollector;

    Ref<ParticlesPool> _shootFxPool;
    Ref<ParticlesPool> _decalFxPool;
};

}  // namespace fernwick
