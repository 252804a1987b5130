#include "game/actors/locomotion/LocomotionAnimatorModule.h"

#include "engine/animation/Animator.h"
#include "engine/navigation/AvoidanceAgent.h"
#include "engine/physics/RigidBody.h"
#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/locomotion/LocomotionLegsFixer.h"
#include "game/actors/locomotion/LocomotionSpeedMeter.h"
#include "game/actors/locomotion/Obstacles.h"
#include "game/actors/locomotion/PathCalculator.h"
#include "game/actors/references/BodyReferencesModule.h"

namespace fernwick {
namespace {

using States = ActorAnimatorFields::States;
using Parameters = ActorAnimatorFields::Parameters;
constexpr int32_t LocomotionStates[] = {States::STRAFE, States::TURN_TO_MOVE, States::TURN_TO_IDLE};

/// A walker that has come no further than this many metres for `SecondsHeldUp` looks for a way round those who stand
/// about it, within `StandersRange` metres. Coming that much nearer its target is headway too.
constexpr float HeldUpDistance = 0.5f;
constexpr float SecondsHeldUp = 3;
constexpr float StandersRange = 4;

}  // namespace

void LocomotionAnimatorModule::Describe(Schema<LocomotionAnimatorModule>& schema) {
    using M = LocomotionAnimatorModule;
    schema.Extends<ActorModule>()
        .Field("legsFixer", &M::_legsFixer)
        .Field("pathCalculator", &M::_pathCalculator)
        .Field("distanceToArrive", &M::_distanceToArrive)
        .Field("rotationSmoothSpeed", &M::_rotationSmoothSpeed)
        .Field("turnToMoveDuration", &M::_turnToMoveDuration)
        .Field("turnInPlaceDuration", &M::_turnInPlaceDuration)
        .Field("repathInterval", &M::_repathInterval)
        .Field("repathMoveThreshold", &M::_repathMoveThreshold)
        .Field("walkSpeed", &M::_walkSpeed)
        .Field("runSpeed", &M::_runSpeed)
        .Field("strafeStopDistance", &M::_strafeStopDistance)
        .Field("perpendicularRootMotionFactor", &M::_perpendicularRootMotionFactor)
        .Field("velocityLerpSpeed", &M::_velocityLerpSpeed)
        .Field("idleStrafeLerpSpeed", &M::_idleStrafeLerpSpeed)
        .Field("strafeWalkLerpDuration", &M::_strafeWalkLerpDuration)
        .Field("strafeForwardCurve", &M::_strafeForwardCurve)
        .Field("strafeTypeCurve", &M::_strafeTypeCurve)
        .Field("runFactor", &M::_runFactor)
        .Field("runFactorLerpSpeed", &M::_runFactorLerpSpeed)
        .Field("rvoBlendFactor", &M::_rvoBlendFactor)
        .Field("rvoMovementThreshold", &M::_rvoMovementThreshold)
        .Field("rvoFadeStartDistance", &M::_rvoFadeStartDistance)
        .Field("rvoFadeEndDistance", &M::_rvoFadeEndDistance);
}

void LocomotionAnimatorModule::Inject(Container& services) {
    services.Fill(_animatorModule, _bodyReferences);
    _obstacles = services.TryResolve<Obstacles>();
    if (!_legsFixer) _legsFixer = Owner().GetComponent<LocomotionLegsFixer>();
}

void LocomotionAnimatorModule::InitializeModule() {
    TakeAnimator();
    // Room for a crowd standing round it, as on a full dance floor, so that its first steps among so many take no new
    // memory: each stander, and each pair of them that stands too close to pass between.
    constexpr size_t RoomForStanders = 16;
    _standers.reserve(RoomForStanders);
    _keptOff.reserve(RoomForStanders * 3);
    _targetTemp = &SceneObject::Create("TargetPointTemp", &Owner());
    // Made now rather than at the first stop or turn, which may come in the middle of a quiet evening. It stays where
    // it is put, so it is not a child of the walker.
    _shortOfTarget = &SceneObject::Create("TargetPointShort", Owner().Parent());
}

void LocomotionAnimatorModule::TakeAnimator() {
    _animator = _animatorModule->Animator();
    _root = &_animatorModule->Root();
}

void LocomotionAnimatorModule::OnEnable() {
    if (!_animator || !_root) TakeAnimator();
    ResetVelocityTracking();
    ListenWhileEnabled(_animatorModule, &AnimatorModule::OnAnimatorMoveAction,
                       &LocomotionAnimatorModule::OnAnimatorMove);
    ListenWhileEnabled(_animatorModule, &AnimatorModule::OnAnimatorEnabledChanged,
                       &LocomotionAnimatorModule::OnAnimatorEnabledChanged);
}

void LocomotionAnimatorModule::OnDestroy() {
    if (_shortOfTarget) _shortOfTarget->Destroy();
}

// The step

void LocomotionAnimatorModule::OnAnimatorMove() {
    if (!_animator || !_root) return;
    const float dt = _animator->UpdateMode() == AnimatorUpdateMode::Normal ? Time::DeltaTime() : Time::FixedStep;
    if (dt <= 0) return;
    TrackVelocity(dt);
    UpdateStrafe(dt);
    RigidBody* body = Body();
    if (!_target || !body) return;

    Vec3 position = _animator->RootPose().position;
    Quat rotation = _animator->RootPose().rotation;
    if (_isRootMotion) {
        position = body->Position() + _animator->DeltaPosition();
        rotation = body->Rotation() * _animator->DeltaRotation();
        _idleStrafeLerp += (0 - _idleStrafeLerp) * Clamp01(dt * _idleStrafeLerpSpeed);
        if (_forceRotateToTarget) UpdateRotate(rotation, dt);
    } else {
        EnsureLocomotionState();
        _idleStrafeLerp += (1 - _idleStrafeLerp) * Clamp01(dt * _idleStrafeLerpSpeed);
        _targetTemp->SetWorldPose({SteeringPoint(), _target->Rotation()});
        WatchProgress(dt);
        UpdatePosition(position, dt * _idleStrafeLerp);
        UpdateRotate(rotation, dt * _idleStrafeLerp);
    }
    // Height is left to physics: the floor, stairs and whoever bumps into the actor.
    body->Move({{position.x, body->Position().y, position.z}, rotation});
}

void LocomotionAnimatorModule::TrackVelocity(float dt) {
    const Vec3 position = RootPosition();
    _velocity = (position - _lastPosition) / dt;
    _lastPosition = position;
    _velocityLerp += (_velocity - _velocityLerp) * Clamp01(dt * _velocityLerpSpeed);
    _runFactorLerp += (_runFactor - _runFactorLerp) * Clamp01(dt * _runFactorLerpSpeed);
}

void LocomotionAnimatorModule::EnsureLocomotionState() {
    if (_isMoving && !_animator->IsInTransition(0) && !IsInLocomotionState()) CrossFadeToStrafe(0.1f);
}

Vec3 LocomotionAnimatorModule::SteeringPoint() {
    Vec3 steering = _target->Position();
    const bool followsPath =
        _pathfindingType != PathfindingType::Off && (_forceAlwaysPathfind || !IsNear(*_target, _distanceToArrive));
    if (followsPath && _pathCalculator) {
        if (_pathCalculator->HasPath() && _pathCalculator->IsPathReady())
            steering = _steersAtCorners ? _pathCalculator->CornerInSight() : _pathCalculator->Calculate();
        if (_pathfindingType == PathfindingType::Always) TryRepathThrottled();
    }
    return steering;
}

// The path runs through the people who stand about, and the avoidance only looks a step or two ahead: between two who
// stand close together and a wall it can keep a walker in a corner for ever, when the way out is back and round them.
// The way round keeps from them only the room that the walker keeps now, held up and squeezing by: with the whole of
// its room, the guests who stand along the bar close every gap, no way round is found, and it presses on into them.
void LocomotionAnimatorModule::WatchProgress(float dt) {
    const Vec3 root = RootPosition();
    // Counted in the steps that it walks: one resting out of sight is not held up.
    _secondsWithoutHeadway += dt;
    if (const float distance = FlatDistance(root, _target->Position());
        !_isMoving || distance < _nearestToTarget - HeldUpDistance) {
        _nearestToTarget = distance;
        _secondsWithoutHeadway = 0;
    }
    const bool followsPath = _isMoving && _pathfindingType != PathfindingType::Off && _pathCalculator &&
                             _pathCalculator->IsPathReady() && !IsNear(*_target, _distanceToArrive);
    if (!followsPath || FlatDistance(root, _progressMark) > HeldUpDistance) {
        _progressMark = root;
        _progressSince = Time::Now();
        _steersAtCorners = false;
        return;
    }
    if (Time::Now() - _progressSince < SecondsHeldUp) return;
    _progressMark = root;
    _progressSince = Time::Now();
    // The look-ahead point cuts the path's corners, which mostly takes a walker across a little of the room that the
    // ground keeps from a wall, and it slides along the edge. But where the cut runs nearly head-on into the edge, as
    // round the tip of the notch in the ground at the foot of the stage's ramp, whose side rises out of a step, the
    // avoidance holds it against the edge and it stands there: held up so, it steers from corner to corner, each in
    // sight, until it is on its way again.
    if (!_steersAtCorners && !Navigation::IsStraightWalk(root, _pathCalculator->Calculate())) _steersAtCorners = true;
    const Ref<AvoidanceAgent> agent = ActiveRvoController();
    if (!agent) return;
    std::vector<NavDisc> standers;
    agent->FindKeptOffNear(root, StandersRange, standers);
    if (!standers.empty()) _pathCalculator->RebuildPathAround(_target->Position(), standers);
}

// Pacing back and forth in a gap between two who stand is no headway: only coming nearer the target is.
bool LocomotionAnimatorModule::IsGoingNowhere() const {
    return _isMoving && _routine.IsRunning() && _secondsWithoutHeadway >= SecondsGoingNowhere;
}

void LocomotionAnimatorModule::UpdatePosition(Vec3& position, float dt) {
    const float speed = Lerp(_walkSpeed, _runSpeed, _runFactorLerp);
    const Vec3 root = RootPosition();
    const Vec3 towards = _isStrafingPosition ? Flat(_targetTemp->Position() - root) : _root->Forward();
    Vec3 move = Normalized(towards) * Clamp01(Length(towards) / _strafeStopDistance);
    if (!Body()->IsKinematic()) {
        const Vec3 pushed = move + _additionalMoveOffset;
        move = Normalized(pushed) * Clamp01(Length(pushed) / _strafeStopDistance);
    }
    Vec3 delta = move * speed * dt;
    delta = AvoidOthers(delta, move, speed, dt);
    // After the clip's sway too, which is as wide as a step and would otherwise lean the walker into a bystander.
    delta = KeepOffStanding(root, AddSidewaysRootMotion(delta, move) + std::exchange(_givenWay, Vector::Zero));
    position = {root.x + delta.x, position.y, root.z + delta.z};
}

Vec3 LocomotionAnimatorModule::AddSidewaysRootMotion(Vec3 delta, Vec3 move) {
    if (_perpendicularRootMotionFactor <= 0 || LengthSquared(move) <= 1e-8f) return delta;
    const Vec3 heading = LengthSquared(delta) > 1e-8f ? delta : move;
    const Vec3 along = Flat(heading);
    if (LengthSquared(along) <= 1e-8f) return delta;
    const Vec3 n = Normalized(along);
    Vec3 animated = Flat(_animator->DeltaPosition());
    if (_animator->Speed() > 0.01f) animated /= _animator->Speed();
    Vec3 sideways = animated - n * Dot(n, animated);
    const float limit = Length(delta), length = Length(sideways);
    if (length > limit && length > 0) sideways *= limit / length;
    const Vec3 sway = sideways * (Length(move) * _perpendicularRootMotionFactor);
    // The sway is the clip's own, not the walk: it must not show in the next speed measurement.
    _lastPosition += sway;
    return delta + sway;
}

void LocomotionAnimatorModule::UpdateRotate(Quat& rotation, float dt) {
    const Vec3 towards = _isStrafingRotation ? _targetTemp->Forward() : _targetTemp->Position() - RootPosition();
    if (towards.x * towards.x + towards.z * towards.z <= 0.01f) return;
    rotation = Slerp(rotation, LookRotation(Flat(towards)), _rotationSmoothSpeed * dt);
}

void LocomotionAnimatorModule::UpdateStrafe(float dt) {
    const LocomotionSpeedMeter::Reading reading =
        LocomotionSpeedMeter::Read(Flat(_root->Forward()), Flat(_velocityLerp), _strafeTypeCurve);
    _strafeDirection = reading.strafeDirection;
    _animator->SetFloat(Parameters::MOVING, reading.moving);
    _animator->SetFloat(Parameters::MOVING_TYPE, _runFactorLerp);
    _animator->SetFloat(Parameters::STRAFE_DIRECTION, reading.direction);
    _animator->SetFloat(Parameters::STRAFE_FORWARD, Abs(_strafeForwardCurve.Evaluate(reading.direction)));
    _animator->SetFloat(Parameters::STRAFE_SPEED, reading.speedParameter);
    const float goal = _isMoving && _isStrafingRotation ? 1.0f : 0.0f;
    const float step = _strafeWalkLerpDuration <= 0 ? 1 : dt / _strafeWalkLerpDuration;
    _strafeWalk = MoveTowards(_strafeWalk, goal, step);
    _animator->SetFloat(Parameters::STRAFE_WALK, _strafeWalk);
}

void LocomotionAnimatorModule::OnAnimatorEnabledChanged(bool enabled) {
    if (!enabled) return;
    ResetVelocityTracking();
    if (_isMoving && !_isRootMotion && !IsInLocomotionState()) CrossFadeToStrafe(0.1f);
}

// Helpers

void LocomotionAnimatorModule::CrossFadeToStrafe(float seconds) {
    _animatorModule->CrossFadeInFixedTime(States::STRAFE, seconds, false, -1);
}

bool LocomotionAnimatorModule::IsInLocomotionState() { return _animatorModule->IsState(LocomotionStates); }

RigidBody* LocomotionAnimatorModule::Body() const { return _bodyReferences ? _bodyReferences->Rigidbody() : nullptr; }

void LocomotionAnimatorModule::SetBodyKinematic(bool kinematic) {
    if (RigidBody* body = Body()) body->SetKinematic(kinematic);
}

Vec3 LocomotionAnimatorModule::RootPosition() const { return _root ? _root->Position() : Owner().Position(); }

Ref<AvoidanceAgent> LocomotionAnimatorModule::RvoController() const {
    return _pathCalculator ? _pathCalculator->RvoController() : nullptr;
}

Ref<AvoidanceAgent> LocomotionAnimatorModule::ActiveRvoController() const {
    Ref<AvoidanceAgent> agent = RvoController();
    return agent && agent->IsEnabled() ? agent : nullptr;
}

void LocomotionAnimatorModule::StandStill(AvoidanceAgent& agent) const {
    agent.SetTarget(RootPosition(), 0, 0, RootPosition());
}

bool LocomotionAnimatorModule::IsNear(const SceneObject& point, float distance) const {
    return FlatDistance(RootPosition(), point.Position()) <= distance;
}

void LocomotionAnimatorModule::ResetVelocityTracking() {
    _velocity = {};
    _lastPosition = RootPosition();
}

void LocomotionAnimatorModule::SetRVOEnabled(bool isEnabled) {
    const Ref<AvoidanceAgent> agent = RvoController();
    if (!agent) return;
    agent->SetEnabled(isEnabled);
    if (!isEnabled) StandStill(*agent);
}

}  // namespace fernwick
