/*
 * Makes a guest run between random walkable spots until its time is up. A set-up routine first
 * gets it on its feet and starts a walk towards one target object; until that is done the update
 * does nothing. From then on the update only moves that object and asks for a new path, so the
 * walk itself is never started again. Spots are drawn at random around the guest and kept only if
 * the navigation mesh has ground close to them.
 */
#include "game/guests/panic/ActorPanicRunState.h"

#include "engine/base/Random.h"
#include "engine/navigation/Navigation.h"
#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/face/attention/AttentionModule.h"
#include "game/actors/face/expressions/EmotionsModule.h"
#include "game/actors/holding/PickupHoldModule.h"
#include "game/actors/locomotion/LocomotionAnimatorModule.h"
#include "game/actors/sitting/SittingModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/actors/voice/VoicelineModule.h"
#include "game/guests/fights/FightCreator.h"

namespace fernwick {

namespace {
using States = ActorAnimatorFields::States;
/// Metres round a point within which its own walkable ground is looked for.
constexpr float NearestNodeDistance = 100;

}  // namespace

void ActorPanicRunState::Describe(Schema<ActorPanicRunState>& schema) {
    schema.Extends<StateBase>()
        .Field("duration", &ActorPanicRunState::_duration)
        .Field("changeTargetPeriodRange", &ActorPanicRunState::_changeTargetPeriodRange)
        .Field("targetSampleRadius", &ActorPanicRunState::_targetSampleRadius)
        .Field("targetSampleAttempts", &ActorPanicRunState::_targetSampleAttempts)
        .Field("nearestMaxSampleOffset", &ActorPanicRunState::_nearestMaxSampleOffset)
        .Field("panicTargetReachDistance", &ActorPanicRunState::_panicTargetReachDistance)
        .Field("failedNearRetargetRetryDelay", &ActorPanicRunState::_failedNearRetargetRetryDelay)
        .Field("maxAllowedPanicPenalty", &ActorPanicRunState::_maxAllowedPanicPenalty);
}

void ActorPanicRunState::Inject(Container& services) {
    services.Fill(_locomotionAnimator, _animatorModule);
    _sittingModule = services.TryResolve<SittingModule>();
    _attentionModule = services.TryResolve<AttentionModule>();
    _emotionsModule = services.TryResolve<EmotionsModule>();
    _pickupHoldModule = services.TryResolve<PickupHoldModule>();
    _voicelineModule = services.TryResolve<VoicelineModule>();
}

void ActorPanicRunState::OnInitializeState() {
    // One target object is made and reused for every panic.
    if (!_target) _target = &SceneObject::Create("PanicRunTarget", &Owner());
}

void ActorPanicRunState::OnStartState() {
    // With the default 10 seconds this gives 8 to 12, so guests frightened together do not all
    // stop together.
    _realStateDuration = _duration * Random::Range(0.8f, 1.2f);
    _isSetUp = false;
    _retargetRetryCooldown = 0;
    if (_attentionModule) _attentionModule->SetEnabled(false);
    if (_emotionsModule) {
        _emotionsModule->ChangeEmotion(FaceBlendshapes::None);
        _emotionsModule->ChangeEmotion(FaceBlendshapes::Sad);
    }
    _setUp = StartRoutine(StandUp());
}

// Runs over several frames, as it waits for the guest to leave its seat. The walk must not start
// before that, and _isSetUp is set last to let OnUpdateState in.
Routine ActorPanicRunState::StandUp() {
    if (_pickupHoldModule) _pickupHoldModule->DropEverything();
    if (_sittingModule) co_await StartRoutine(_sittingModule->AnimateStandUp());
    if (_voicelineModule) _voicelineModule->PlayManagedVoiceline(VoicelineType::PanicRun);
    if (!_animatorModule->IsState(States::STRAFE)) _animatorModule->CrossFadeInFixedTime(States::STRAFE, 0.2f);
    _locomotionAnimator->SetRunFactor(1);
    const SceneObject& root = _animatorModule->Root();
    // A provisional goal one step ahead, which gives MoveTo somewhere to go until the first spot
    // is drawn.
    _target->SetPosition(root.Position() + root.Forward());
    // Off and on again, so that no walk of the state before is left running.
    _locomotionAnimator->SetEnabled(false);
    _locomotionAnimator->SetEnabled(true);
    _locomotionAnimator->MoveTo(*_target, LocomotionType::Default, PathfindingType::OnStart, false, false, -1, true);
    // At zero, so the first update after set-up looks for a real spot at once. The elapsed time
    // also starts here, which keeps standing up out of the panic's length.
    _changeTargetTimer = 0;
    _elapsedTime = 0;
    _pendingPathRebuild = false;
    _retargetRetryCooldown = 0;
    _isSetUp = true;
}

void ActorPanicRunState::OnUpdateState(float deltaTime) {
    if (!_isSetUp) return;
    // A rebuild that was refused earlier is tried again each update until it is accepted.
    if (_pendingPathRebuild && _locomotionAnimator->TryForceRebuildPath()) _pendingPathRebuild = false;
    _elapsedTime += deltaTime;
    if (_elapsedTime >= _realStateDuration) {
        FightCreator::ReturnToRoutine(*StateMachine());
        // Nothing below may steer the guest once it has been sent back to its routine.
        return;
    }
    if (_changeTargetTimer > 0) _changeTargetTimer -= deltaTime;
    if (_retargetRetryCooldown > 0) _retargetRetryCooldown -= deltaTime;
    const bool near = _target && _locomotionAnimator->IsNear(*_target, _panicTargetReachDistance);
    // Looks for a new spot when the guest has arrived or the timer has run out, but never during
    // the retry delay.
    if ((!near && _changeTargetTimer > 0) || _retargetRetryCooldown > 0) return;

    Vec3 spot;
    if (TryPickPanicTarget(spot)) {
        _target->SetPosition(spot);
        _changeTargetTimer = Random::Range(_changeTargetPeriodRange);
        _retargetRetryCooldown = 0;
        // Moving the target does not count as a new path, so one is asked for; a refusal is
        // remembered for the next update.
        if (!_locomotionAnimator->TryForceRebuildPath()) _pendingPathRebuild = true;
    } else if (near) {
        // A guest that has arrived would otherwise search on every update; with the default it
        // waits 0.2 seconds between searches.
        _retargetRetryCooldown = _failedNearRetargetRetryDelay;
    } else {
        // Still on its way, it keeps running to the old spot and tries again after another full
        // period.
        _changeTargetTimer = Random::Range(_changeTargetPeriodRange);
    }
}

// Read safePoint only when this returns true; on failure it holds no spot to run to.
bool ActorPanicRunState::TryPickPanicTarget(Vec3& safePoint) const {
    const SceneObject& root = _animatorModule->Root();
    const Vec3 origin = root.Position();
    safePoint = origin + root.Forward();
    if (!Navigation::GetMesh()) return false;
    // Limits are squared once to match DistanceSquared: an offset of 4 metres becomes 16.
    const float maxOffsetSqr = Square(_nearestMaxSampleOffset);
    const float minDistanceSqr = Square(_panicTargetReachDistance);

    NavConstraint constraint{.maxDistance = NearestNodeDistance, .maxPenalty = _maxAllowedPanicPenalty};
    // Its own patch of floor first, so that it does not set off for ground that it cannot get to.
    if (const std::optional<NavPoint> own = Navigation::Nearest(origin, {.maxDistance = NearestNodeDistance}))
        constraint.region = own->region;
    // Two rounds, first within the guest's own region and then in any, so with 4 attempts up to 8
    // spots are drawn. The penalty limit holds in both.
    if (TrySamplePanicTarget(origin, constraint, maxOffsetSqr, minDistanceSqr, safePoint)) return true;
    constraint.region.reset();
    return TrySamplePanicTarget(origin, constraint, maxOffsetSqr, minDistanceSqr, safePoint);
}

// Takes the first draw that passes, not the best one. With no attempts set it fails straight away.
bool ActorPanicRunState::TrySamplePanicTarget(Vec3 rootPosition, const NavConstraint& constraint,
                                              float maxSampleOffsetSqr, float minTargetDistanceSqr,
                                              Vec3& safePoint) const {
    for (int attempt = 0; attempt < _targetSampleAttempts; ++attempt) {
        const Vec2 offset = Random::InsideUnitCircle() * _targetSampleRadius;
        // The circle's second coordinate goes to z, so spots are drawn on the level of the guest's
        // feet.
        const Vec3 candidate(rootPosition.x + offset.x, rootPosition.y, rootPosition.z + offset.y);
        const std::optional<NavPoint> found = Navigation::Nearest(candidate, constraint);
        if (!found || !IsFinite(found->position)) continue;
        // Ground far from the drawn spot is refused, and so is ground within the reach distance,
        // which would count as reached at once. With the defaults, ground 3 metres from the draw
        // and 6 from the guest passes, while 5 metres from the draw fails.
        if (DistanceSquared(found->position, candidate) <= maxSampleOffsetSqr &&
            DistanceSquared(found->position, rootPosition) > minTargetDistanceSqr) {
            safePoint = found->position;
            return true;
        }
    }
    safePoint = Vec3(0, 0, 0);
    return false;
}

void ActorPanicRunState::OnEndState() {
    // Stopped first, or a guest interrupted while standing up would later start running in its
    // next state.
    _setUp.Stop();
    _locomotionAnimator->SetRunFactor(0);
    if (_attentionModule) _attentionModule->SetEnabled(true);
    _locomotionAnimator->Stop();
    _pendingPathRebuild = false;
    _retargetRetryCooldown = 0;
    if (_emotionsModule) _emotionsModule->ChangeEmotion(FaceBlendshapes::None);
    if (_voicelineModule) _voicelineModule->StopVoiceline();
}

}  // namespace fernwick
