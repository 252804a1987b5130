#pragma once

#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collision.h"
#include "engine/scene/routines/Routine.h"
#include "engine/scene/tweens/Tween.h"
#include "game/core/Game.h"
#include "game/core/sound/Sound.h"
#include "game/player/damage/IGun.h"

namespace engine {
class ArticulationBody;
class RigidBody;
}  // namespace engine

namespace fernwick {

class Balloon;
class DynamicActivationZoneLogic;
class IAudioService;
class Pickup;

/// A dart with a folded balloon on it. Where it strikes a body it ties the balloon to it, and the balloon blows up;
/// the dart itself is put away out of the club until its balloon pops. A standing guest's hips and thighs meet no
/// body, so it looks ahead along its flight for them each step and strikes them where the line meets them.
class BalloonBullet final : public Component, public IGun, public ICollisionListener, public ITriggerListener {
public:
    static void Describe(Schema<BalloonBullet>& schema);

    SceneObject& GunObject() const override { return Owner(); }
    GunType GetGunType() const override { return GunType::BalloonGun; }
    float Damage() const override { return _damage; }

    /// Folds the balloon back onto the dart, as it sits in the gun.
    void Initialize();
    /// Sends it off with this impulse.
    void OnShoot(Vec3 force);

    Ref<engine::RigidBody> Rigidbody() const { return _rigidbody; }
    Ref<ParticleSystem> TrailFx() const { return _trailFx; }
    Ref<fernwick::Balloon> Balloon() const { return _balloon; }
    /// Put away out of the club, holding its balloon's place, which nothing may take while the balloon is tied.
    bool IsParked() const { return _isParked; }

private:
    void Inject(Container& services) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnTriggerEnter(Collider& other) override;
    void Strike(Collider& other);
    void Park();
    void Unpark();
    void OnBalloonKilled();
    void OnBalloonLetGo();
    Routine ConnectToArticulation(Ref<engine::ArticulationBody> body, float mass);

    Ref<fernwick::Balloon> _balloon;
    Vec3 _balloonStartScale{0.2f};
    Ref<ParticleSystem> _trailFx;
    float _damage = 0;
    Asset<Sound> _attachSound;

    Ref<DynamicActivationZoneLogic> _dynamicActivationZoneLogic;
    Ref<IAudioService> _audioManager;

    Ref<engine::RigidBody> _rigidbody;
    Ref<Pickup> _pickup;
    bool _isConnected = true;  ///< Until it is fired: a dart in the gun strikes nothing.
    bool _isParked = false;
    Tween _scaleTweener;
    std::vector<Ref<Collider>> _colliders;
    RoutineHandle _connectCor;
};

}  // namespace fernwick
