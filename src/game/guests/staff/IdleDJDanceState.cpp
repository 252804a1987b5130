/*
 * Runs the DJ's turn along two paths: StepByStep loops the dance moves, while the desk's
 * clip-completed event brings the turn to its end. OnStartState claims the desk and the place,
 * subscribes to that event and gets the song going. OnClipCompleted raises _isFinishing, which
 * lets the dance loop run out, and starts the routine that steps away. OnEndState gives back the
 * desk, the subscription, the forced turning and the place, so a new claim made at the start needs
 * its release there.
 */
#include "game/guests/staff/IdleDJDanceState.h"

#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/face/expressions/EmotionsModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/ik/HeadIKModule.h"
#include "game/actors/locomotion/LocomotionAnimatorModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/club/dj/DJDesk.h"
#include "game/guests/points/ActorWorldPoints.h"
#include "game/guests/staff/BandRoutines.h"

namespace fernwick {
namespace {

using States = ActorAnimatorFields::States;
using Self = IdleDJDanceState;

constexpr float Crossfade = 0.2f;
constexpr float FirstPlayDelay = 1.5f;  ///< Seconds: the DJ's first song waits till he has settled.

}  // namespace

void IdleDJDanceState::Describe(Schema<IdleDJDanceState>& schema) {
    schema.Extends<IdleStateBase>()
        .Field("rotationCorrectionThreshold", &Self::_rotationCorrectionThreshold)
        .Field("finishStrafeCrossfade", &Self::_finishStrafeCrossfade)
        .Field("finishWaitDuration", &Self::_finishWaitDuration);
}

void IdleDJDanceState::Inject(Container& services) {
    IdleStateBase::Inject(services);
    services.Fill(_animatorModule, _worldPoints, _djDesk, _locomotionAnimator);
    // These two may be absent and stay null, so each use of them is guarded.
    _headIKModule = services.TryResolve<HeadIKModule>();
    _emotionsModule = services.TryResolve<EmotionsModule>();
}

bool IdleDJDanceState::CanEnter() const { return !_djDesk || !_djDesk->IsInPlayersHands(); }

void IdleDJDanceState::OnInitializeState() {
    IdleStateBase::OnInitializeState();
    MoveTargetPointToBody();
}

void IdleDJDanceState::OnStartState() {
    IdleStateBase::OnStartState();
    _isFinishing = false;
    _djDesk->SetControlledByActor(true);
    if (_emotionsModule) _emotionsModule->ResetEmotion();
    if (_headIKModule) {
        _headIKModule->SetBodyWeight(0);
        _headIKModule->SetHeadWeight(0);
    }
    _djDesk->OnClipCompleted.Add(this, &Self::OnClipCompleted);
    // A first turn cut short before its 1.5 s are up still counts as the first: the flag falls at
    // the end of this method, and the next entry presses play at once.
    if (_isFirstEnter) {
        _delayedPlay = StartRoutine(DelayedPlayRoutine());
    } else {
        _djDesk->OnPlaySoundPressed();
    }
    _locomotionAnimator->SetForceRotateToTarget(true);
    _worldPoints->ReserveLastPoint(*_actor);
    _isFirstEnter = false;
}

Routine IdleDJDanceState::DelayedPlayRoutine() {
    co_await Seconds(FirstPlayDelay);
    _djDesk->OnPlaySoundPressed();
}

Routine IdleDJDanceState::StepByStep() {
    if (const Ref<SceneObject> post = TargetPoint()) {
        co_await FaceThePost(*_locomotionAnimator, *_animatorModule, *post, _rotationCorrectionThreshold);
    }
    while (!_isFinishing) {
        _animatorModule->CrossFadeInFixedTime(States::DJDANCE, Crossfade);
        co_await Seconds(_animatorModule->GetStateDuration(States::DJDANCE, Crossfade));
        // The song can end during the wait above. Without this check the scratch would fade in
        // over the stepping away; after the scratch the loop's own condition does the same job.
        if (_isFinishing) break;
        _animatorModule->CrossFadeInFixedTime(States::DJSCRATCH, Crossfade);
        co_await Seconds(_animatorModule->GetStateDuration(States::DJSCRATCH, Crossfade));
    }
}

void IdleDJDanceState::OnClipCompleted() {
    // The exchange hands back the old value, so a second notice in the same turn finds true and
    // starts no second finish routine.
    if (std::exchange(_isFinishing, true)) return;
    _finishRoutine = StartRoutine(
        StepAwayAfterTheSong(*_animatorModule, *StateMachine(), _finishStrafeCrossfade, _finishWaitDuration));
}

void IdleDJDanceState::OnEndState() {
    _finishRoutine.Stop();
    // A turn left after 1 s still has 0.5 s of the first delay to run; unstopped, it would press
    // play with the DJ already gone.
    _delayedPlay.Stop();
    _isFinishing = false;
    // The base's end as well: it lets go of the player's sensor that the start took up.
    IdleStateBase::OnEndState();
    _djDesk->OnClipCompleted.Remove(this, &Self::OnClipCompleted);
    _locomotionAnimator->SetForceRotateToTarget(false);
    _djDesk->SetControlledByActor(false);
    _worldPoints->ReleasePoint(*_actor);
}

}  // namespace fernwick
