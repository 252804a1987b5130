/*
 * On each root motion event, measures how far the object has moved since the last one, feeds the
 * smoothed result to the animator, then places the object for the next step. The measured velocity
 * therefore reflects the move made at the end of the previous step.
 */
#include "game/actors/locomotion/AnimationSpeedTester.h"

#include "engine/animation/Animator.h"
#include "game/actors/locomotion/LocomotionSpeedMeter.h"

namespace fernwick {

void AnimationSpeedTester::Describe(Schema<AnimationSpeedTester>& schema) {
    using T = AnimationSpeedTester;
    schema.Field("moveVector", &T::_moveVector)
        .Field("direction", &T::_direction)
        .Field("forwardCurve", &T::_forwardCurve)
        .Field("strafeTypeCurve", &T::_strafeTypeCurve)
        .Field("walkSpeed", &T::_walkSpeed)
        .Field("runSpeed", &T::_runSpeed)
        .Field("velocityLerpSpeed", &T::_velocityLerpSpeed)
        .Field("runFactor", &T::_runFactor)
        .Field("runFactorLerpSpeed", &T::_runFactorLerpSpeed);
}

void AnimationSpeedTester::Awake() {
    _animator = Owner().GetComponent<Animator>();
    // Gives the first step a starting point, so that its velocity isn't measured from the origin.
    _lastPosition = Owner().Position();
}

void AnimationSpeedTester::OnEnable() {
    if (_animator) ListenWhileEnabled(_animator, &Animator::OnRootMotion, &AnimationSpeedTester::OnRootMotion);
}

void AnimationSpeedTester::OnRootMotion() {
    const float dt = _animator->UpdateMode() == AnimatorUpdateMode::Normal ? Time::DeltaTime() : Time::FixedStep;
    // The velocity below divides by this time.
    if (dt <= 0) return;
    const Vec3 position = Owner().Position();
    _velocity = (position - _lastPosition) / dt;
    _lastPosition = position;
    // At 0.02 s and a speed of 10, this closes a fifth of the gap; the clamp keeps a long frame
    // from overshooting.
    _velocityLerp += (_velocity - _velocityLerp) * Clamp01(dt * _velocityLerpSpeed);
    _runFactorLerp += (_runFactor - _runFactorLerp) * Clamp01(dt * _runFactorLerpSpeed);
    _runFactorLerp += (_runFactor - _runFactorLerp) * Clamp01(Time::DeltaTime() * _runFactorLerpSpeed);

    const auto reading = LocomotionSpeedMeter::Read(Owner().Forward(), _velocityLerp, _strafeTypeCurve);
    _strafeDirection = reading.strafeDirection;
    _animator->SetFloat("Moving", reading.moving);
    _animator->SetFloat("MovingType", _runFactorLerp);
    _animator->SetFloat("StrafeDirection", reading.direction);
    _animator->SetFloat("StrafeForward", Abs(_forwardCurve.Evaluate(reading.direction)));
    _animator->SetFloat("StrafeSpeed", reading.speedParameter);

    const float speed = Lerp(_walkSpeed, _runSpeed, _runFactorLerp);
    // The vector's length scales the speed: length 2 at 1.5 moves 3 metres a second. A direction
    // of 0.5 gives a yaw of -90 degrees.
    Owner().SetWorldPose({position + _moveVector * dt * speed, Euler(0, -180 * _direction, 0)});
}

}  // namespace fernwick
