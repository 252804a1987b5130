/*
 * Walks a character to a target in two layers: a routine sets the phase in `_isRootMotion` and
 * `_isStrafing`, and the animator's move callback reads those flags to place the root. During the
 * turn the clip's own motion is applied; afterwards code moves the root, along its facing when
 * walking or straight at the target when strafing. Apart from that, tracking measures how far the
 * root really moved and feeds the smoothed velocity back into the animator's blend parameters.
 */
#include "game/actors/locomotion/LocomotionTester.h"

#include "engine/animation/Animator.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/locomotion/LocomotionSpeedMeter.h"

namespace fernwick {

void LocomotionTester::Describe(Schema<LocomotionTester>& schema) {
    using T = LocomotionTester;
    schema.Field("target", &T::_target)
        .Field("rotationSmoothSpeed", &T::_rotationSmoothSpeed)
        .Field("turnDuration", &T::_turnDuration)
        .Field("distanceToArrive", &T::_distanceToArrive)
        .Field("walkSpeed", &T::_walkSpeed)
        .Field("runSpeed", &T::_runSpeed)
        .Field("strafeStopDistance", &T::_strafeStopDistance)
        .Field("velocityLerpSpeed", &T::_velocityLerpSpeed)
        .Field("strafeForwardCurve", &T::_strafeForwardCurve)
        .Field("strafeTypeCurve", &T::_strafeTypeCurve)
        .Field("runFactor", &T::_runFactor)
        .Field("runFactorLerpSpeed", &T::_runFactorLerpSpeed);
}

void LocomotionTester::OnEnable() {
    // Without this start value the first tracked step would count the whole distance from the old
    // position as speed.
    _lastPosition = _animatorModule->Root().Position();
    ListenWhileEnabled(_animatorModule, &AnimatorModule::OnAnimatorMoveAction, &LocomotionTester::OnAnimatorMove);
}

void LocomotionTester::MoveTo(SceneObject& target, LocomotionType locomotionType) {
    _routine.Stop();
    _target = &target;
    _routine = StartRoutine(MoveRoutine(locomotionType));
}

void LocomotionTester::Stop() {
    _routine.Stop();
    _routine = {};
    _target = nullptr;
    _isRootMotion = false;
    _isStrafing = true;
}

void LocomotionTester::Update() {
    // Exactly one of the two update callbacks tracks, the one that matches the animator's clock,
    // so a step is not measured twice.
    if (_animatorModule->Animator()->UpdateMode() != AnimatorUpdateMode::Physics) Track(Time::DeltaTime());
}

void LocomotionTester::FixedUpdate() {
    if (_animatorModule->Animator()->UpdateMode() == AnimatorUpdateMode::Physics) Track(Time::FixedStep);
}

void LocomotionTester::Track(float deltaTime) {
    if (deltaTime <= 0) return;
    const Vec3 position = _animatorModule->Root().Position();
    _velocity = (position - _lastPosition) / deltaTime;
    _lastPosition = position;
    // At 10 per second a step of 0.02 s closes 0.2 of the gap; the clamp keeps steps longer than
    // 0.1 s from overshooting.
    _velocityLerp += (_velocity - _velocityLerp) * Clamp01(deltaTime * _velocityLerpSpeed);
    _runFactorLerp += (_runFactor - _runFactorLerp) * Clamp01(deltaTime * _runFactorLerpSpeed);
    WriteParameters();
}

void LocomotionTester::WriteParameters() {
    Animator& animator = *_animatorModule->Animator();
    _runFactorLerp += (_runFactor - _runFactorLerp) * Clamp01(Time::DeltaTime() * _runFactorLerpSpeed);
    const LocomotionSpeedMeter::Reading reading =
        LocomotionSpeedMeter::Read(Owner().Forward(), _velocityLerp, _strafeTypeCurve);
    _strafeDirection = reading.strafeDirection;
    animator.SetFloat("Moving", reading.moving);
    animator.SetFloat("MovingType", _runFactorLerp);
    animator.SetFloat("StrafeDirection", reading.direction);
    animator.SetFloat("StrafeForward", _strafeForwardCurve.Evaluate(Abs(reading.direction)));
    animator.SetFloat("StrafeSpeed", reading.speedParameter);
}

void LocomotionTester::OnAnimatorMove() {
    if (!_target) return;
    Animator& animator = *_animatorModule->Animator();
    SceneObject& root = _animatorModule->Root();
    const float dt = animator.UpdateMode() == AnimatorUpdateMode::Normal ? Time::DeltaTime() : Time::FixedStep;
    Pose pose = animator.RootPose();
    if (!_isRootMotion) {
        // When not strafing, the root goes along its own facing while the rotation below bends
        // that facing to the target, so it curves in.
        const Vec3 towards = _isStrafing ? Flat(_target->Position() - root.Position()) : root.Forward();
        const float speed = Lerp(_walkSpeed, _runSpeed, _runFactorLerp);
        // Slows only a strafing approach: 0.1 m from the target with a stop distance of 0.2 gives
        // half speed. A forward vector has length 1, which clamps to full speed.
        pose.position =
            root.Position() + Normalized(towards) * Clamp01(Length(towards) / _strafeStopDistance) * dt * speed;
        const Vec3 facing = _isStrafing ? _target->Forward() : _target->Position() - root.Position();
        // Within 0.1 m on the ground the direction is too short to turn by, so the animator's
        // rotation stands.
        if (facing.x * facing.x + facing.z * facing.z > 0.01f) {
            pose.rotation = Slerp(pose.rotation, LookRotation(Flat(facing)), _rotationSmoothSpeed * dt);
        }
    }
    // The root keeps its own height, whatever the clip or the target says.
    root.SetWorldPose({{pose.position.x, root.Position().y, pose.position.z}, pose.rotation});
}

Routine LocomotionTester::MoveRoutine(LocomotionType locomotionType) {
    SceneObject& root = _animatorModule->Root();
    if (FlatDistance(root.Position(), _target->Position()) <= _distanceToArrive) co_return;
    _isRootMotion = true;
    _isStrafing = locomotionType == LocomotionType::Strafing;
    co_await TurnToRoutine(true);
    _isRootMotion = false;
    // The target stays set, so the move callback goes on steering to it after this routine ends.
    if (_isStrafing) co_return;
    co_await Until([this] {
        return !_target || Distance(_animatorModule->Root().Position(), _target->Position()) <= _distanceToArrive;
    });
    // On arrival this switches the callback to closing the last stretch and taking on the target's
    // facing.
    _isStrafing = true;
}

Routine LocomotionTester::TurnToRoutine(bool toMove) {
    Animator& animator = *_animatorModule->Animator();
    SceneObject& root = _animatorModule->Root();
    const Vec3 towards = Flat(_target->Position() - root.Position());
    animator.SetFloat("TurnDirection", SignedAngle(Flat(root.Forward()), towards, Vector::Up) / 180);
    // A bench's controller names its turn triggers after the turn states.
    animator.SetTrigger(toMove ? "TurnToMove" : "TurnToIdle");
    co_await Seconds(_turnDuration);
}

}  // namespace fernwick
