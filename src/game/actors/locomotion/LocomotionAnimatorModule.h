#pragma once

#include "engine/base/Curve.h"
#include "engine/navigation/NavMesh.h"
#include "game/actors/framework/ActorModule.h"
#include "game/actors/framework/IActorWalker.h"
#include "game/actors/locomotion/LocomotionType.h"

namespace engine {
class Animator;
class AvoidanceAgent;
class RigidBody;
}  // namespace engine

namespace fernwick {

class AnimatorModule;
class BodyReferencesModule;
class LocomotionLegsFixer;
class Obstacles;
class PathCalculator;

/// Makes an actor walk. Each animation step it measures how fast the actor really goes and feeds that to the
/// "Strafe" blend, then moves the body: by the clip's own root motion while a turn plays, and otherwise by steering
/// at a point that is the target itself or a point ahead on the path to it, with some of the avoidance agent's advice
/// mixed in. States send the actor off with `MoveTo` and may wait on the routine it returns.
class LocomotionAnimatorModule final : public ActorModule, public IActorWalker {
public:
    static void Describe(Schema<LocomotionAnimatorModule>& schema);

    /// A walk that was waited for has ended on its target.
    Event<> OnDestinationReached;
    /// A walk has been asked for, and is about to begin: what rests the actor's animation must wake it now.
    Event<> OnMoveRequested;

    void InitializeModule() override;

    /// Walks to `target`. With `waitForEnd` the routine ends once the actor stands on it and faces its way; without,
    /// it follows the target for as long as the target exists. `distanceError` above 0 replaces both the arrival
    /// radius and how near it settles.
    RoutineHandle MoveTo(SceneObject& target, LocomotionType locomotionType, PathfindingType pathfindingType,
                         bool waitForEnd, bool kinematicOnMove, float distanceError, bool turnAtEnd);
    /// Ends any walk or turn at once, without an event.
    void Stop();
    /// Turns on the spot to face `forward`, with `target` held while it turns, then stays where the turn left it.
    RoutineHandle TurnToDirection(Vec3 forward, bool toMove, SceneObject* target, float exitDelay);
    RoutineHandle TurnToTarget(SceneObject& target, bool toMove);
    /// Lets the steering settle the actor onto its target, for at most `timeout` seconds.
    Routine WaitUntilPositionAtTarget(float distance, float timeout);
    /// The last walk sent off ended beside somebody who stood on its target, short of it.
    bool StoppedShortOfTarget() const { return _stoppedShort; }

    bool TryForceRebuildPath();
    void ForceRebuildPath() { TryForceRebuildPath(); }
    /// A fresh path to a target that moves, no more often than `repathInterval` unless it moved far.
    void TryRepathThrottled();
    void MarkRepathed(Vec3 targetPos, float randomStagger);
    void SetRVOEnabled(bool isEnabled);
    /// Measured on the floor.
    bool IsNear(const SceneObject& point, float distance) const;
    /// Starts measuring speed afresh from here; the smoothed speed is kept.
    void ResetVelocityTracking();

    const Ref<LocomotionLegsFixer>& LegsFixer() const { return _legsFixer; }
    const Ref<PathCalculator>& GetPathCalculator() const { return _pathCalculator; }
    Ref<AvoidanceAgent> RvoController() const;
    Ref<SceneObject> Target() const { return _target; }
    void SetTarget(SceneObject* target) { _target = target; }
    Ref<SceneObject> TargetTemp() const { return _targetTemp; }
    float RunFactor() const { return _runFactor; }
    void SetRunFactor(float runFactor) { _runFactor = runFactor; }
    bool ForceRotateToTarget() const { return _forceRotateToTarget; }
    void SetForceRotateToTarget(bool force) { _forceRotateToTarget = force; }
    bool IsStrafingRotation() const { return _isStrafingRotation; }
    void SetStrafingRotation(bool strafing) { _isStrafingRotation = strafing; }
    bool IsRootMotion() const { return _isRootMotion; }
    void SetRootMotion(bool rootMotion) { _isRootMotion = rootMotion; }
    bool IsMoving() const { return _isMoving; }
    /// Seconds without coming half a metre nearer its target, for all its looking for a way round, after which a
    /// walk is going nowhere.
    static constexpr float SecondsGoingNowhere = 15;
    /// The walk under way has brought the actor no nearer its target for `SecondsGoingNowhere`: hemmed in, or with
    /// no way there at all. The walk itself goes on trying until it is stopped.
    bool IsGoingNowhere() const;
    /// A walk or a turn is under way, from the moment it is asked for.
    bool IsBusy() const { return _routine.IsRunning(); }
    Vec3 Velocity() const { return _velocity; }
    void SetAdditionalMoveOffset(Vec3 offset) { _additionalMoveOffset = offset; }
    bool ForceAlwaysPathfind() const { return _forceAlwaysPathfind; }
    void SetForceAlwaysPathfind(bool force) { _forceAlwaysPathfind = force; }
    float RvoFadeFloor() const { return _rvoFadeFloor; }
    void SetRvoFadeFloor(float floor) { _rvoFadeFloor = Clamp01(floor); }
    /// Steps its body aside for somebody at `from` who pushes it `push` across the floor: at a walk's pace at most,
    /// and no further than nothing solid stands in the way. One that stands still gives up the spot that it walked to
    /// for where it stepped; one on its way takes the step aside with its next step, and walks on from there.
    void GiveWay(Vec3 push, Vec3 from) override;
    bool IsOnItsWay() const override { return _isMoving && !_isRootMotion; }

private:
    void Inject(Container& services) override;
    void OnEnable() override;
    void OnDestroy() override;
    void TakeAnimator();

    void OnAnimatorMove();
    void OnAnimatorEnabledChanged(bool enabled);
    void TrackVelocity(float deltaTime);
    void EnsureLocomotionState();
    Vec3 SteeringPoint();
    /// Held up for long, it asks for a path round those who stand near.
    void WatchProgress(float deltaTime);
    void UpdatePosition(Vec3& position, float deltaTime);
    Vec3 AddSidewaysRootMotion(Vec3 delta, Vec3 move);
    void UpdateRotate(Quat& rotation, float deltaTime);
    void UpdateStrafe(float deltaTime);
    void CrossFadeToStrafe(float seconds);
    bool IsInLocomotionState();
    RigidBody* Body() const;
    void SetBodyKinematic(bool kinematic);
    void StandStill(AvoidanceAgent& agent) const;
    Vec3 RootPosition() const;

    // Keeping clear of others
    /// The avoidance agent, while it is on.
    Ref<AvoidanceAgent> ActiveRvoController() const;
    /// The step with the avoidance agent's advice mixed in, the less of it the nearer the target.
    Vec3 AvoidOthers(Vec3 delta, Vec3 move, float speed, float deltaTime);
    /// The step without what would take it into somebody who stands still.
    Vec3 KeepOffStanding(Vec3 root, Vec3 delta);
    /// How far its body can go that way, up to `distance`, and still keep clear of everything solid.
    float ClearanceTowards(Vec3 direction, float distance) const;

    Routine MoveRoutine(Ref<SceneObject> target, LocomotionType locomotionType, PathfindingType pathfindingType,
                        bool waitForEnd, bool kinematicOnMove, float distanceError, bool turnAtEnd);
    Routine AlignYawRoutine(Ref<SceneObject> target);
    void FinishMove(bool reached);
    /// Somebody stands on the target, and the actor has come as near as it can beside them.
    bool IsKeptOffTarget(const SceneObject& target) const;
    /// The walk ends where the actor stands, facing as the target does; returns that place.
    Ref<SceneObject> StopShortOf(const SceneObject& target);
    /// Makes its target a spot of its own, there.
    Ref<SceneObject> HoldAt(const Pose& pose);
    Routine TurnToDirectionRoutine(Vec3 forward, bool toMove, float exitDelay);
    /// Keeps it on the spot where it stands, facing as it does, rather than on its target.
    void HoldWhereItStands();
    Routine TurnToTargetRoutine(Ref<SceneObject> target, bool toMove);
    Routine TurnToRoutine(Ref<SceneObject> target, bool toMove);
    Routine TurnToRoutine(Vec3 forward, bool toMove, float exitDelay, bool ensureStrafe);

    Ref<LocomotionLegsFixer> _legsFixer;
    Ref<PathCalculator> _pathCalculator;
    float _distanceToArrive = 1;        ///< Metres; within it the actor steers straight at its target.
    float _rotationSmoothSpeed = 3;     ///< Share of the remaining turn made per second.
    float _turnToMoveDuration = 0.5f;   ///< Seconds of the turn made before walking off.
    Curve _turnInPlaceDuration;         ///< Seconds of a turn on the spot, by its size (0..1 for 0..180 degrees).
    float _repathInterval = 0.25f;      ///< Seconds at least between fresh paths to a moving target.
    float _repathMoveThreshold = 0.5f;  ///< Metres the target moves that call for a fresh path at once.
    float _walkSpeed = 1.5f;            ///< Metres a second.
    float _runSpeed = 3;                ///< Metres a second.
    float _strafeStopDistance = 0.2f;   ///< Metres over which the actor slows to a stop on its steering point.
    float _perpendicularRootMotionFactor = 1;  ///< Share of the clips' sideways sway that steering keeps.
    float _velocityLerpSpeed = 10;             ///< Smoothing of the measured velocity, per second.
    float _idleStrafeLerpSpeed = 2;            ///< How fast steering fades in and out, per second.
    float _strafeWalkLerpDuration = 0.5f;      ///< Seconds for "StrafeWalk" to go from 0 to 1.
    Curve _strafeForwardCurve;                 ///< "StrafeForward" by "StrafeDirection".
    Curve _strafeTypeCurve;                    ///< "Moving" by the smoothed speed, 0..1 m/s.
    float _runFactor = 0;                      ///< 0 walks, 1 runs.
    float _runFactorLerpSpeed = 4;             ///< Smoothing of the gait, per second.
    float _rvoBlendFactor = 0.8f;              ///< Share of the avoidance agent's advice taken.
    float _rvoMovementThreshold = 0.05f;       ///< Least squared steering (0..1) for which advice is asked.
    float _rvoFadeStartDistance = 2.5f;        ///< Metres from the target at and beyond which advice counts fully.
    float _rvoFadeEndDistance = 0.6f;          ///< Metres from the target at and within which it counts for nothing.

    Ref<AnimatorModule> _animatorModule;
    Ref<BodyReferencesModule> _bodyReferences;
    Ref<Obstacles> _obstacles;

    RoutineHandle _routine;
    Ref<SceneObject> _target;
    Ref<SceneObject> _targetTemp;     ///< The steering point.
    Ref<SceneObject> _shortOfTarget;  ///< Where a walk ended beside somebody who stood on its target, or a turn.
    Ref<Animator> _animator;
    Ref<SceneObject> _root;
    float _runFactorLerp = 0;
    PathfindingType _pathfindingType = PathfindingType::OnStart;
    bool _forceRotateToTarget = false;
    bool _forceAlwaysPathfind = false;
    float _nextRepathTime = 0;
    Vec3 _lastRepathTarget;
    Vec3 _lastPosition;
    Vec3 _velocity;
    Vec3 _velocityLerp;
    float _strafeDirection = 180;  ///< Degrees from facing to the way it moves, plus 180.
    float _idleStrafeLerp = 0;     ///< How much the steering counts, against the clips' root motion.
    bool _isStrafingPosition = true;
    bool _isStrafingRotation = true;
    float _strafeWalk = 0;
    bool _isRootMotion = false;
    bool _isMoving = false;
    bool _stoppedShort = false;
    Vec3 _additionalMoveOffset;
    Vec3 _givenWay;  ///< Metres on the floor that it was pushed aside on its way since its last step.
    float _rvoFadeFloor = 0;
    Vec3 _progressMark;  ///< Where it stood when it last made headway.
    float _progressSince = 0;
    float _nearestToTarget = 0;  ///< Metres on the floor, the nearest that the walk under way has come to its target.
    float _secondsWithoutHeadway = 0;  ///< Seconds of walking since it last came that much nearer.
    /// Held up with its look-ahead point beyond the edge of the ground, it steers at the path's corners in sight.
    bool _steersAtCorners = false;

    /// A stretch of floor, the line from `from` to `to` and all within `radius` of it, that a walker keeps out of.
    struct KeptOff {
        Vec3 from, to;
        float radius = 0;
    };
    std::vector<NavDisc> _standers;  ///< Kept between steps so that a step allocates nothing.
    std::vector<KeptOff> _keptOff;
};

}  // namespace fernwick
