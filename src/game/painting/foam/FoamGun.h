#pragma once

#include "engine/physics/RigidBody.h"
#include "engine/scene/tweens/Tween.h"
#include "game/core/update/UpdateHandle.h"

namespace fernwick {

class FoamManager;
class PersistentUpdateService;
class TriggerPressAudio;

/// The fire extinguisher. While its trigger is held it winds up and blows out pieces of foam, faster the harder it
/// blows, and kicks in the hand as it does.
class FoamGun final : public Component {
public:
    static void Describe(Schema<FoamGun>& schema);

    void OnPressed() { _active = true; }
    void OnUnpressed() { _active = false; }
    bool IsActive() const { return _power > 0.01f; }
    float Power() const { return _power; }
    /// One shot, if the rate allows it at this power.
    void Shoot(float power);
    void StopSound();

private:
    void Inject(Container& services) override;
    void Awake() override { _rigidbody = GetComponent<RigidBody>(); }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { _scaleTweener.Kill(); }
    void UpdateStep(float deltaTime);
    void FixedUpdateStep(float deltaTime);
    void LateUpdateStep(float deltaTime);

    Ref<SceneObject> _barrel;                   ///< Where the foam leaves, along its forward axis.
    float _fireRate = 0;                        ///< Pieces a second at full power.
    float _impulse = 5;                         ///< Metres a second that a piece leaves at, at full power.
    float _startShootScale = 0;                 ///< A piece's size as it leaves, before it puffs up to its own.
    float _handForceImpulse = 1;                ///< The sideways kick on the extinguisher while it blows.
    float _forceOffsetHorizontalStrength = 10;  ///< Divides the random spread to the sides,
    float _forceOffsetVerticalStrength = 10;    ///< and up and down.
    float _powerRampSpeed = 8;                  ///< Per second.
    Ref<TriggerPressAudio> _foamSource;

    Ref<FoamManager> _foamManager;
    Ref<PersistentUpdateService> _updates;

    Ref<RigidBody> _rigidbody;
    UpdateHandle _updateHandle{this};
    UpdateHandle _fixedUpdateHandle{this};
    UpdateHandle _lateUpdateHandle{this};
    Tween _scaleTweener;
    bool _active = false;
    float _power = 0;
    float _lastPower = 0;
    float _lastTimeShoot = -Infinity;
    bool _isPlayingSound = false;
};

}  // namespace fernwick
