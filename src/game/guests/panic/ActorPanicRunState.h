#pragma once

#include "game/actors/states/StateBase.h"

namespace engine {
struct NavConstraint;
}

namespace fernwick {

class AnimatorModule;
class AttentionModule;
class EmotionsModule;
class LocomotionAnimatorModule;
class PickupHoldModule;
class SittingModule;
class VoicelineModule;

/// A frightened guest runs about wildly for ten seconds or so: up from its seat, dropping what it holds, sad-faced
/// and shouting, to one reachable spot around it after another, a new one whenever it gets there or every second or
/// two. Then it goes back to its routine.
class ActorPanicRunState final : public StateBase {
public:
    static void Describe(Schema<ActorPanicRunState>& schema);

    ActorStates StateID() const override { return ActorStates::ActorPanicRun; }
    bool IsHighPriority() const override { return true; }

    /// A walkable spot to run to, further than the reach distance from the guest; false when none was found.
    bool TryPickPanicTarget(Vec3& safePoint) const;
    /// Where it is running to now.
    Ref<SceneObject> Target() const { return _target; }

private:
    void Inject(Container& services) override;
    void OnInitializeState() override;
    void OnStartState() override;
    void OnUpdateState(float deltaTime) override;
    void OnEndState() override;
    Routine StandUp();
    bool TrySamplePanicTarget(Vec3 rootPosition, const engine::NavConstraint& constraint, float maxSampleOffsetSqr,
                              float minTargetDistanceSqr, Vec3& safePoint) const;

    float _duration = 10;                        ///< Seconds, give or take a fifth.
    Vec2 _changeTargetPeriodRange{1, 2};         ///< Seconds before it looks for a new spot while on its way.
    float _targetSampleRadius = 10;              ///< Metres round the guest in which spots are drawn.
    int _targetSampleAttempts = 4;               ///< Spots drawn in each search.
    float _nearestMaxSampleOffset = 4;           ///< Metres that the walkable ground found may lie from a spot.
    float _panicTargetReachDistance = 1;         ///< Metres on the floor within which a spot counts as reached.
    float _failedNearRetargetRetryDelay = 0.2f;  ///< Seconds before it searches again after finding nothing.
    unsigned _maxAllowedPanicPenalty = 0;        ///< Highest cost of the ground that it runs to.

    Ref<SittingModule> _sittingModule;
    Ref<AttentionModule> _attentionModule;
    Ref<LocomotionAnimatorModule> _locomotionAnimator;
    Ref<AnimatorModule> _animatorModule;
    Ref<EmotionsModule> _emotionsModule;
    Ref<PickupHoldModule> _pickupHoldModule;
    Ref<VoicelineModule> _voicelineModule;

    Ref<SceneObject> _target;
    float _realStateDuration = 0;
    float _elapsedTime = 0;
    float _changeTargetTimer = 0;
    float _retargetRetryCooldown = 0;
    bool _pendingPathRebuild = false;
    bool _isSetUp = false;
    RoutineHandle _setUp;
};

}  // namespace fernwick
