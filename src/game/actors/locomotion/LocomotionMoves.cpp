/*
 * Runs a walk or a turn as a single routine held in _routine; each such command calls Stop first,
 * so two never run together. The routines do not step the body along themselves: they set _target,
 * _targetTemp and the strafing and root motion flags, then wait on time or distance. A walk that
 * waits for its end closes through FinishMove, while a turn closes by pinning _target to the spot
 * where the actor stands. The repath methods share one timer and one remembered target position.
 */
#include "engine/animation/Animator.h"
#include "engine/base/Random.h"
#include "engine/navigation/AvoidanceAgent.h"
#include "engine/physics/RigidBody.h"
#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/locomotion/LocomotionAnimatorModule.h"
#include "game/actors/locomotion/PathCalculator.h"

// How a walker is sent somewhere or turned, and how it arrives.

namespace fernwick {
namespace {

using Parameters = ActorAnimatorFields::Parameters;

/// Metres between a walker and somebody standing on its target, beyond their two radii, within which it stops.
constexpr float KeptOffMargin = 0.25f;

}  // namespace

// Commands

RoutineHandle LocomotionAnimatorModule::MoveTo(SceneObject& target, LocomotionType locomotionType,
                                               PathfindingType pathfindingType, bool waitForEnd, bool kinematicOnMove,
                                               float distanceError, bool turnAtEnd) {
    // Must come before the new routine is stored, since it stops and empties _routine and clears
    // _target.
    Stop();
    _stoppedShort = false;
    OnMoveRequested();
    _routine = StartRoutine(
        MoveRoutine(&target, locomotionType, pathfindingType, waitForEnd, kinematicOnMove, distanceError, turnAtEnd));
    return _routine;
}

void LocomotionAnimatorModule::Stop() {
    _routine.Stop();
    // GiveWay takes an actor for standing only when this handle is empty, the body is kinematic
    // and _isMoving is off, so Stop sets all three.
    _routine = {};
    SetBodyKinematic(true);
    _target = nullptr;
    _isRootMotion = false;
    _isMoving = false;
    _steersAtCorners = false;
    // Drops sidesteps that GiveWay has stored for the walk that ends here, so that they do not
    // shift the next one.
    _givenWay = {};
    _isStrafingPosition = true;
    _isStrafingRotation = true;
    if (const Ref<AvoidanceAgent> agent = ActiveRvoController()) StandStill(*agent);
    ResetVelocityTracking();
}

RoutineHandle LocomotionAnimatorModule::TurnToDirection(Vec3 forward, bool toMove, SceneObject* target,
                                                        float exitDelay) {
    Stop();
    // Set after Stop, which would clear it.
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

// Ignores the throttle but restarts its timer, so that TryRepathThrottled does not rebuild again
// right afterwards.
bool LocomotionAnimatorModule::TryForceRebuildPath() {
    if (_pathfindingType == PathfindingType::Off || !_target || !_pathCalculator) return false;
    _pathCalculator->RebuildPath(_target->Position());
    _lastRepathTarget = _target->Position();
    _nextRepathTime = Time::Now() + _repathInterval;
    return true;
}

// Needs a target and a path calculator, which it uses without testing. An interval of 0 or less
// rebuilds at every call.
void LocomotionAnimatorModule::TryRepathThrottled() {
    if (_repathInterval > 0 && Time::Now() < _nextRepathTime) return;
    const Vec3 target = _target->Position();
    if (_repathInterval > 0 && _pathCalculator->IsPathReady() &&
        DistanceSquared(target, _lastRepathTarget) < _repathMoveThreshold * _repathMoveThreshold) {
        // Only the timer restarts; _lastRepathTarget stays. A target that creeps along is
        // therefore measured from where the path was last built, and its small moves add up until
        // they pass the threshold.
        _nextRepathTime = Time::Now() + _repathInterval;
        return;
    }
    _pathCalculator->RebuildPath(target);
    _lastRepathTarget = target;
    _nextRepathTime = Time::Now() + _repathInterval;
}

// The random part keeps walkers sent off together from rebuilding at the same moments. MoveRoutine
// passes the interval itself as the stagger.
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
    _secondsWithoutHeadway = 0;
    _nearestToTarget = target ? FlatDistance(RootPosition(), target->Position()) : 0;
    _pathfindingType = pathfindingType;
    if (pathfindingType != PathfindingType::Off && _pathCalculator && target) {
        _pathCalculator->RebuildPath(target->Position());
        MarkRepathed(target->Position(), _repathInterval);
        // The first look along a new path is made in the next physics step.
        co_await Until([this] { return _pathCalculator->IsPathReady() && _pathCalculator->HasLookAhead(); });
        _targetTemp->SetPosition(_pathCalculator->Calculate());
    } else if (target) {
        // Copies the rotation too, because a strafing walk takes its direction from the forward of
        // _targetTemp.
        _targetTemp->SetWorldPose(target->WorldPose());
    }

    const bool strafing = locomotionType == LocomotionType::Strafing;
    _isStrafingRotation = _isStrafingPosition = strafing;
    const Vec3 direction =
        strafing ? _targetTemp->Forward() : Normalized(Flat(_targetTemp->Position() - RootPosition()));
    // The turn that leads into walking is used only when there is some way to go. Closer than
    // that, or when strafing, the actor turns on the spot and is faded back to strafing.
    const bool turnToMove = !strafing && target && !IsNear(*target, _distanceToArrive);
    co_await TurnToRoutine(direction, turnToMove, 0.1f, false);
    if (!turnToMove) CrossFadeToStrafe(0.2f);

    if (!waitForEnd) {
        // Without waiting for the end, the walk lasts as long as the target exists. This branch
        // does not go through FinishMove, so it raises no arrival event.
        co_await While([&target] { return bool(target); });
        _routine = {};
        _isMoving = false;
        co_return;
    }

    const float arrival = distanceError > 0 ? distanceError : _distanceToArrive;
    // Arrival has two stages: this wait ends at the wider distance, then the actor strafes the
    // rest, to within 0.05 or for at most 5 seconds. A positive distanceError replaces both
    // distances. Running out of time still counts as reached if the target exists.
    co_await While([&] { return target && !IsNear(*target, arrival) && !IsKeptOffTarget(*target); });
    if (!target) {
        FinishMove(false);
        co_return;
    }
    CrossFadeToStrafe(0.2f);
    _isStrafingPosition = true;
    co_await WaitUntilPositionAtTarget(distanceError > 0 ? distanceError : 0.05f, 5);
    // Rather than walk into whoever stands there, or push against them for ever, it waits beside them.
    if (target && IsKeptOffTarget(*target)) {
        // From here on, target is the object placed beside the occupant. It has the original
        // rotation, so the final turn faces the same way.
        target = StopShortOf(*target);
        _stoppedShort = true;
    }
    co_await Seconds(0.5f);

    if (!target) {
        FinishMove(false);
        co_return;
    }
    if (turnAtEnd && !strafing) {
        co_await TurnToRoutine(target->Forward(), false, 0.1f, false);
        // The target may have gone during the turn. One that faces straight up or down has no flat
        // heading to align to.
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
    // At 360 degrees a second for 0.3 s this covers about 108 degrees; whatever is left is set in
    // one go after the loop.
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

// Also ends when _target is cleared or somebody occupies the spot, so the caller has to test again
// why it returned.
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
    // With two radii of 0.3, the walker counts as kept off from 0.85 metres.
    return occupant &&
           FlatDistance(RootPosition(), occupant->Position()) <= agent->Radius() + occupant->Radius() + KeptOffMargin;
}

Ref<SceneObject> LocomotionAnimatorModule::StopShortOf(const SceneObject& target) {
    return HoldAt({WithY(RootPosition(), target.Position().y), target.Rotation()});
}

// The same object is reused for every hold, so a reference kept from an earlier one moves with it.
Ref<SceneObject> LocomotionAnimatorModule::HoldAt(const Pose& pose) {
    _shortOfTarget->SetWorldPose(pose);
    _target = _shortOfTarget;
    return _shortOfTarget;
}

// _routine is emptied last, after the actor is pinned, and no arrival event is raised.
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
    // The direction is taken once, so a target that moves during the turn is not followed. A
    // missing target, or one at the actor's own spot, gives a zero direction.
    const Vec3 towards = target ? Flat(target->Position() - RootPosition()) : Vec3();
    co_await TurnToRoutine(Length(towards) > 1e-5f ? Normalized(towards) : Vec3(), toMove, 0.1f, true);
}

Routine LocomotionAnimatorModule::TurnToRoutine(Vec3 forward, bool toMove, float exitDelay, bool ensureStrafe) {
    _isRootMotion = true;
    if (ensureStrafe) {
        CrossFadeToStrafe(0.1f);
        co_await Seconds(0.1f);
    }
    // Scales the signed angle to the range -1 to 1: a quarter turn gives 0.5 or -0.5, depending on
    // the side.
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
        // Waits for the longer of the two. If the curve gives 0.6 s for this angle, an exitDelay
        // of 0.1 changes nothing.
        co_await Seconds(Max(_turnInPlaceDuration.Evaluate(Abs(turn)), exitDelay));
        ResetVelocityTracking();
        _isRootMotion = false;
    }
}

}  // namespace fernwick
