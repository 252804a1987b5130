#pragma once

#include "game/core/Game.h"
#include "game/core/sound/Sound.h"
#include "game/core/update/UpdateHandle.h"
#include "game/player/damage/IGun.h"
#include "game/spatial/activity/IActivationHandler.h"

namespace engine {
class Collider;
class ParticleSystem;
class RigidBody;
class TrailRenderer;
}  // namespace engine

namespace fernwick {

class FireworkTrigger;
class GripBase;
class HandsGrabber;
class IAudioService;
class IGunAffectable;
class ObjectPooler;
class ParticlesPool;
class PersistentUpdateService;
class Pickup;

/// A firework rocket. Launched, by its fuse or by its launcher, it leaves any hand that holds it, shoots off nose
/// first and bursts a moment later in a shower of colour that knocks about whoever stands near.
class Firework final : public Component, public IGun, public IActivationHandler {
public:
    static void Describe(Schema<Firework>& schema);

    SceneObject& GunObject() const override { return Owner(); }
    GunType GetGunType() const override { return GunType::Firework; }
    float Damage() const override { return _damage; }

    RigidBody& Rigidbody() const { return *_rigidbody; }
    const Pose& StartLocalPose() const { return _startLocalPose; }
    const std::vector<Ref<Collider>>& Colliders() const { return _colliders; }
    bool IsFlying() const { return isFlying; }
    bool IsExploded() const { return _isExplode; }

    /// Off it goes, unless it is already on its way.
    void OnTriggered();
    void Shoot() { OnTriggered(); }
    /// Back where it started, whole and unlit, with no burst to come.
    void Repair();
    void OnActivateObject() override;
    void OnDeactivateObject() override;

private:
    void Inject(Container& services) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void UpdateStep(float deltaTime);
    void LateStep(float deltaTime);
    void LetGo() const;
    void SetFlightShown(bool shown) const;
    Routine BurstAfterDelay();
    void Explode();

    std::vector<Color> _fxColors;
    float _flyForce = 0;        ///< Newton seconds along its nose at launch.
    float _delayToExplode = 0;  ///< Seconds from launch to burst.
    Ref<ParticleSystem> _flyFx;
    float _explodeForce = 0;  ///< Told to whom the burst reaches.
    float _explodeRange = 1;  ///< Metres.
    LayerMask actorsMask;
    Vec2 rotateDirForceLimits;  ///< Metres a second over which it turns nose first, from not at all to fully.
    float rotateToDirThreshold = 1;
    float rotateToDirForce = 5;
    Ref<TrailRenderer> _trail;
    float _damage = 0;
    Asset<Sound> _explodeSound;
    Asset<Sound> _flySound;
    std::vector<Ref<Collider>> _colliders;
    Ref<FireworkTrigger> _fireworkTrigger;
    Ref<GripBase> _gripBase;

    Ref<PersistentUpdateService> _persistentUpdateService;
    Ref<ObjectPooler> _objectPooler;
    Ref<HandsGrabber> _handsGrabber;
    Ref<IAudioService> _audioManager;

    Ref<ParticleSystem> shitFx;
    Ref<ParticlesPool> _firewirksFxPool;
    Ref<Pickup> _pickup;
    Ref<RigidBody> _rigidbody;
    bool _isExplode = false;
    RoutineHandle _explodeCor;
    std::vector<Ref<Collider>> overlapColliders = std::vector<Ref<Collider>>(10);
    std::vector<IGunAffectable*> _affected;
    float deltaFollowStrength = 0;
    bool isFlying = false;
    Vec3 deltaPos;
    Vec3 savedPos;
    Pose _startLocalPose;
    Ref<SceneObject> _startParent;
    UpdateHandle _updateHandle{this};
    UpdateHandle _lateUpdateHandle{this};
    bool _areUpdatesRegistered = false;
};

}  // namespace fernwick
