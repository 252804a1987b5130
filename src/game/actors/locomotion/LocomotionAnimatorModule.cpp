#include "game/actors/locomotion/LocomotionAnimatorModule.h"

#include "engine/animation/Animator.h"
#include "engine/base/Random.h"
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

/// Metres between a walker and somebody standing on its target, beyond their two radii, within which it stops.
constexpr float KeptOffMargin = 0.25f;

/// A walker that has come no further than this many metres for `SecondsHeldUp` looks for a way round those who stand
/// about it, within `StandersRange` metres.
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
    _targetTemp = &SceneObject::Create("TargetPointTemp", &Owner());
}

void LocomotionAnimatorModule::TakeAnimator() {
    _animator = _animatorModule->Animator();
    _root = &_animatorModule->Root();
}

void LocomotionAnimatorModule::OnEnable() {
    if (!_animator || !_root) TakeAnimator();
    ResetVelocityTracking();
    _animatorModule->OnAnimatorMoveAction.Add(this, &LocomotionAnimatorModule::OnAnimatorMove);
    _animatorModule->OnAnimatorEnabledChanged.Add(this, &LocomotionAnimatorModule::OnAnimatorEnabledChanged);
}

void LocomotionAnimatorModule::OnDisable() {
    if (!_animatorModule) return;
    _animatorModule->OnAnimatorMoveAction.Remove(this, &LocomotionAnimatorModule::OnAnimatorMove);
    _animatorModule->OnAnimatorEnabledChanged.Remove(this, &LocomotionAnimatorModule::OnAnimatorEnabledChanged);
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
        WatchProgress();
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
        if (_pathCalculator->HasPath() && _pathCalculator->IsPathReady()) steering = _pathCalculator->Calculate();
        if (_pathfindingType == PathfindingType::Always) TryRepathThrottled();
    }
    return steering;
}

// The path runs through the people who stand about, and the avoidance only looks a step or two ahead: between two who
// stand close together and a wall it can keep a walker in a corner for ever, when the way out is back and round them.
void LocomotionAnimatorModule::WatchProgress() {
    const Vec3 root = RootPosition();
    const bool followsPath = _isMoving && _pathfindingType != PathfindingType::Off && _pathCalculator &&
                             _pathCalculator->IsPathReady() && !IsNear(*_target, _distanceToArrive);
    if (!followsPath || FlatDistance(root, _progressMark) > HeldUpDistance) {
        _progressMark = root;
        _progressSince = Time::Now();
        return;
    }
    if (Time::Now() - _progressSince < SecondsHeldUp) return;
    _progressMark = root;
    _progressSince = Time::Now();
    const Ref<AvoidanceAgent> agent = ActiveRvoController();
    if (!agent) return;
    const std::vector<NavDisc> standers = agent->FindStandingNear(root, StandersRange);
    if (!standers.empty()) _pathCalculator->RebuildPathAround(_target->Position(), standers);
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
    delta = KeepOffStanding(root, AddSidewaysRootMotion(delta, move));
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

// Commands

RoutineHandle LocomotionAnimatorModule::MoveTo(SceneObject& target, LocomotionType locomotionType,
                                               PathfindingType pathfindingType, bool waitForEnd, bool kinematicOnMove,
                                               float distanceError, bool turnAtEnd) {
    Stop();
    OnMoveRequested();
    _routine = StartRoutine(
        MoveRoutine(&target, locomotionType, pathfindingType, waitForEnd, kinematicOnMove, distanceError, turnAtEnd));
    return _routine;
}

void LocomotionAnimatorModule::Stop() {
    _routine.Stop();
    _routine = {};
    SetBodyKinematic(true);
    _target = nullptr;
    _isRootMotion = false;
    _isMoving = false;
    _isStrafingPosition = true;
    _isStrafingRotation = true;
    if (const Ref<AvoidanceAgent> agent = ActiveRvoController()) StandStill(*agent);
    ResetVelocityTracking();
}

RoutineHandle LocomotionAnimatorModule::TurnToDirection(Vec3 forward, bool toMove, SceneObject* target,
                                                        float exitDelay) {
    Stop();
    _target = target;
    _routine = StartRoutine(TurnToDirectionRoutine(forward, toMove, exitDelay));
    return _routine;
}

RoutineHandle LocomotionAnimatorModule::TurnToTarget(SceneObject& target, bool toMove) {
    Stop();
    _target = &target;
    _routine = StartRoutine(TurnToTargetRoutine(&target, toMove));
    return _routine;
}

bool LocomotionAnimatorModule::TryForceRebuildPath() {
    if (_pathfindingType == PathfindingType::Off || !_target || !_pathCalculator) return false;
    _pathCalculator->RebuildPath(_target->Position());
    _lastRepathTarget = _target->Position();
    _nextRepathTime = Time::Now() + _repathInterval;
    return true;
}

void LocomotionAnimatorModule::TryRepathThrottled() {
    if (_repathInterval > 0 && Time::Now() < _nextRepathTime) return;
    const Vec3 target = _target->Position();
    if (_repathInterval > 0 && _pathCalculator->IsPathReady() &&
        DistanceSquared(target, _lastRepathTarget) < _repathMoveThreshold * _repathMoveThreshold) {
        _nextRepathTime = Time::Now() + _repathInterval;
        return;
    }
    _pathCalculator->RebuildPath(target);
    _lastRepathTarget = target;
    _nextRepathTime = Time::Now() + _repathInterval;
}

void LocomotionAnimatorModule::MarkRepathed(Vec3 targetPos, float randomStagger) {
    _lastRepathTarget = targetPos;
    _nextRepathTime = Time::Now() + _repathInterval + (randomStagger > 0 ? Random::Value() * randomStagger : 0);
}

// Routines

Routine LocomotionAnimatorModule::MoveRoutine(Ref<SceneObject> target, LocomotionType locomotionType,
                                              PathfindingType pathfindingType, bool waitForEnd, bool kinematicOnMove,
                                              float distanceError, bool turnAtEnd) {
    SetBodyKinematic(kinematicOnMove);
    CrossFadeToStrafe(0.1f);
    co_await Seconds(0.1f);

    _isMoving = true;
    _target = target;
    ResetVelocityTracking();
    _progressMark = RootPosition();
    _progressSince = Time::Now();
    _pathfindingType = pathfindingType;
    if (pathfindingType != PathfindingType::Off && _pathCalculator && target) {
        _pathCalculator->RebuildPath(target->Position());
        MarkRepathed(target->Position(), _repathInterval);
        // The first look along a new path is made in the next physics step.
        co_await Until([this] { return _pathCalculator->IsPathReady() && _pathCalculator->HasLookAhead(); });
        _targetTemp->SetPosition(_pathCalculator->Calculate());
    } else if (target) {
        _targetTemp->SetWorldPose(target->WorldPose());
    }

    const bool strafing = locomotionType == LocomotionType::Strafing;
    _isStrafingRotation = _isStrafingPosition = strafing;
    const Vec3 direction =
        strafing ? _targetTemp->Forward() : Normalized(Flat(_targetTemp->Position() - RootPosition()));
    const bool turnToMove = !strafing && target && !IsNear(*target, _distanceToArrive);
    co_await TurnToRoutine(direction, turnToMove, 0.1f, false);
    if (!turnToMove) CrossFadeToStrafe(0.2f);

    if (!waitForEnd) {
        co_await While([&target] { return bool(target); });
        _routine = {};
        _isMoving = false;
        co_return;
    }

    const float arrival = distanceError > 0 ? distanceError : _distanceToArrive;
    co_await While([&] { return target && !IsNear(*target, arrival) && !IsKeptOffTarget(*target); });
    if (!target) {
        FinishMove(false);
        co_return;
    }
    CrossFadeToStrafe(0.2f);
    _isStrafingPosition = true;
    co_await WaitUntilPositionAtTarget(distanceError > 0 ? distanceError : 0.05f, 5);
    // Rather than walk into whoever stands there, or push against them for ever, it waits beside them.
    if (target && IsKeptOffTarget(*target)) target = StopShortOf(*target);
    co_await Seconds(0.5f);

    if (!target) {
        FinishMove(false);
        co_return;
    }
    if (turnAtEnd && !strafing) {
        co_await TurnToRoutine(target->Forward(), false, 0.1f, false);
        if (target && LengthSquared(Flat(target->Forward())) > 1e-6f) co_await AlignYawRoutine(target);
    }
    _isStrafingPosition = _isStrafingRotation = true;
    FinishMove(target != nullptr);
}

Routine LocomotionAnimatorModule::AlignYawRoutine(Ref<SceneObject> target) {
    _isStrafingRotation = true;
    _targetTemp->SetRotation(target->Rotation());
    const Quat desired = LookRotation(Normalized(Flat(target->Forward())));
    RigidBody* body = Body();
    if (!body) co_return;
    float elapsed = 0;
    while (target && elapsed < 0.3f && Angle(body->Rotation(), desired) > 1) {
        body->MoveRotation(RotateTowards(body->Rotation(), desired, 360 * Time::DeltaTime()));
        elapsed += Time::DeltaTime();
        co_await NextFrame();
    }
    if (target) body->MoveRotation(desired);
}

void LocomotionAnimatorModule::FinishMove(bool reached) {
    SetBodyKinematic(true);
    // Cleared before the event, so that a listener that sends the actor on keeps its new walk.
    _routine = {};
    _isMoving = false;
    if (reached) OnDestinationReached();
}

Routine LocomotionAnimatorModule::WaitUntilPositionAtTarget(float distance, float timeout) {
    for (float elapsed = 0; _target && !IsNear(*_target, distance) && !IsKeptOffTarget(*_target) && elapsed < timeout;
         elapsed += Time::DeltaTime()) {
        co_await NextFrame();
    }
}

bool LocomotionAnimatorModule::IsKeptOffTarget(const SceneObject& target) const {
    const Ref<AvoidanceAgent> agent = ActiveRvoController();
    if (!agent) return false;
    const AvoidanceAgent* occupant = agent->FindOccupant(target.Position());
    return occupant &&
           FlatDistance(RootPosition(), occupant->Position()) <= agent->Radius() + occupant->Radius() + KeptOffMargin;
}

Ref<SceneObject> LocomotionAnimatorModule::StopShortOf(const SceneObject& target) {
    return HoldAt({WithY(RootPosition(), target.Position().y), target.Rotation()});
}

Ref<SceneObject> LocomotionAnimatorModule::HoldAt(const Pose& pose) {
    if (!_shortOfTarget) _shortOfTarget = &SceneObject::Create("TargetPointShort", Owner().Parent());
    _shortOfTarget->SetWorldPose(pose);
    _target = _shortOfTarget;
    return _shortOfTarget;
}

Routine LocomotionAnimatorModule::TurnToDirectionRoutine(Vec3 forward, bool toMove, float exitDelay) {
    co_await TurnToRoutine(forward, toMove, exitDelay, true);
    HoldWhereItStands();
    _routine = {};
}

Routine LocomotionAnimatorModule::TurnToTargetRoutine(Ref<SceneObject> target, bool toMove) {
    co_await TurnToRoutine(target, toMove);
    HoldWhereItStands();
    _routine = {};
}

// What it turned to is mostly somebody it faces, the player above all: kept on that, it would walk into them and after
// them wherever they went.
void LocomotionAnimatorModule::HoldWhereItStands() {
    if (RigidBody* body = Body(); _target && body)
        HoldAt({WithY(RootPosition(), _target->Position().y), body->Rotation()});
}

Routine LocomotionAnimatorModule::TurnToRoutine(Ref<SceneObject> target, bool toMove) {
    const Vec3 towards = target ? Flat(target->Position() - RootPosition()) : Vec3();
    co_await TurnToRoutine(Length(towards) > 1e-5f ? Normalized(towards) : Vec3(), toMove, 0.1f, true);
}

Routine LocomotionAnimatorModule::TurnToRoutine(Vec3 forward, bool toMove, float exitDelay, bool ensureStrafe) {
    _isRootMotion = true;
    if (ensureStrafe) {
        CrossFadeToStrafe(0.1f);
        co_await Seconds(0.1f);
    }
    const float turn = SignedAngle(Flat(_root->Forward()), Flat(forward), Vector::Up) / 180;
    _animator->SetFloat(Parameters::TURN_DIRECTION, turn);
    if (toMove) {
        _animator->SetTrigger(Parameters::TURN_TO_MOVE_TRIGGER);
        co_await Seconds(_turnToMoveDuration);
        _idleStrafeLerp = 1;
        ResetVelocityTracking();
        _isRootMotion = false;
    } else {
        _animator->SetTrigger(Parameters::TURN_TO_IDLE_TRIGGER);
        co_await Seconds(Max(_turnInPlaceDuration.Evaluate(Abs(turn)), exitDelay));
        ResetVelocityTracking();
        _isRootMotion = false;
    }
}

}  // namespace fernwick
