#pragma once

#include "engine/base/Curve.h"
#include "game/actors/locomotion/LocomotionType.h"
#include "game/core/Game.h"

namespace fernwick {

class AnimatorModule;

/// A bench for the walk clips: walks a character to a target by turning, walking and arriving, with nothing else of
/// the real walker (no paths, no avoidance, no sway, no fading), and moves its object directly.
class LocomotionTester final : public Component {
public:
    static void Describe(Schema<LocomotionTester>& schema);

    void MoveTo(SceneObject& target, LocomotionType locomotionType);
    void Stop();

private:
    void Inject(Container& services) override { services.Fill(_animatorModule); }
    void OnEnable() override;
    void Update() override;
    void FixedUpdate() override;
    void Track(float deltaTime);
    void WriteParameters();
    void OnAnimatorMove();
    Routine MoveRoutine(LocomotionType locomotionType);
    Routine TurnToRoutine(bool toMove);

    Ref<SceneObject> _target;
    float _rotationSmoothSpeed = 3;    ///< Share of the remaining turn made per second.
    float _turnDuration = 0.5f;        ///< Seconds.
    float _distanceToArrive = 1;       ///< Metres.
    float _walkSpeed = 1.5f;           ///< Metres a second.
    float _runSpeed = 3;               ///< Metres a second.
    float _strafeStopDistance = 0.2f;  ///< Metres.
    float _velocityLerpSpeed = 10;     ///< Per second.
    Curve _strafeForwardCurve;         ///< "StrafeForward" by the size of "StrafeDirection".
    Curve _strafeTypeCurve;            ///< "Moving" by speed, 0..1 m/s.
    float _runFactor = 0;              ///< 0 walks, 1 runs.
    float _runFactorLerpSpeed = 4;     ///< Per second.

    Ref<AnimatorModule> _animatorModule;
    bool _isRootMotion = false;
    bool _isStrafing = true;
    RoutineHandle _routine;
    float _runFactorLerp = 0;
    Vec3 _lastPosition;
    Vec3 _velocity;
    Vec3 _velocityLerp;
    float _strafeDirection = 180;
};

}  // namespace fernwick
