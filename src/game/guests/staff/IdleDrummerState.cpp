/*
 * Drives the drummer from the desk's events rather than from a scripted loop. Each drum update
 * from the desk reaches OnUpdateDrums, which starts a beat if none is running and restarts a short
 * quiet timer. OnUpdateState counts the running beat down so that a later update can draw a new
 * one, and the timer's routine returns him to the idle pose. _isDruming and _drumDuration are
 * shared by all three. Once the clip completes, _isFinishing shuts out further updates until the
 * turn is over.
 */
#include "game/guests/staff/IdleDrummerState.h"

#include "engine/base/Random.h"
#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/face/expressions/EmotionsModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/holding/PickupHoldModule.h"
#include "game/actors/ik/HeadIKModule.h"
#include "game/actors/locomotion/LocomotionAnimatorModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/club/dj/DJDesk.h"
#include "game/club/drums/Drum.h"
#include "game/guests/points/ActorWorldPoints.h"
#include "game/guests/staff/BandRoutines.h"

namespace fernwick {
namespace {

using States = ActorAnimatorFields::States;
using Self = IdleDrummerState;

constexpr float Crossfade = 0.2f;
constexpr float QuietAfter = 0.5f;  ///< Seconds without a beat before the drummer sits back.

}  // namespace

void IdleDrummerState::Describe(Schema<IdleDrummerState>& schema) {
    // The two hand points are dereferenced unchecked at the start and the end of a turn, hence
    // required; the numbers have defaults in the class.
    schema.Extends<IdleStateBase>()
        .Required("leftDrumPoint", &Self::_leftDrumPoint)
        .Required("rightDrumPoint", &Self::_rightDrumPoint)
        .Required("drumStickPickupType", &Self::_drumStickPickupType)
        .Field("rotationCorrectionThreshold", &Self::_rotationCorrectionThreshold)
        .Field("finishStrafeCrossfade", &Self::_finishStrafeCrossfade)
        .Field("finishWaitDuration", &Self::_finishWaitDuration);
}

void IdleDrummerState::Inject(Container& services) {
    IdleStateBase::Inject(services);
    services.Fill(_animatorModule, _worldPoints, _pickupHoldModule, _djDesk, _locomotionAnimator);
    _headIKModule = services.TryResolve<HeadIKModule>();
    _emotionsModule = services.TryResolve<EmotionsModule>();
    _drumsLogic = services.TryResolve<DrumsLogic>();
}

// Without a kit to ask about, entry is not barred.
bool IdleDrummerState::CanEnter() const { return !_drumsLogic || _drumsLogic->Owner().IsActive(); }

void IdleDrummerState::OnInitializeState() {
    IdleStateBase::OnInitializeState();
    MoveTargetPointToBody();
}

void IdleDrummerState::OnStartState() {
    IdleStateBase::OnStartState();
    _isFinishing = false;
    if (_emotionsModule) _emotionsModule->ResetEmotion();
    if (_headIKModule) {
        _headIKModule->SetBodyWeight(0);
        _headIKModule->SetHeadWeight(0);
    }
    _djDesk->OnUpdateAudioDrum.Add(this, &Self::OnUpdateDrums);
    _djDesk->OnClipCompleted.Add(this, &Self::OnClipCompleted);
    // Paired with the 0 in OnEndState, so the actor's drum volume is up only for the length of the
    // turn.
    _djDesk->SetActorDrumVolume(1);
    // Still in the hands: the sticks are the drummer's, not loose things for the physics to throw about.
    for (const Ref<SceneObject>& hand : {_leftDrumPoint, _rightDrumPoint}) {
        _pickupHoldModule->HoldPickupStill(_drumStickPickupType, *hand);
    }
    _locomotionAnimator->SetForceRotateToTarget(true);
    _worldPoints->ReserveLastPoint(*_actor);
}

Routine IdleDrummerState::StepByStep() {
    if (const Ref<SceneObject> post = TargetPoint()) {
        co_await FaceThePost(*_locomotionAnimator, *_animatorModule, *post, _rotationCorrectionThreshold);
    }
    // The routine runs out after this pose without ending the state: beats come from
    // OnUpdateDrums, and the way out from OnClipCompleted.
    _animatorModule->CrossFadeInFixedTime(States::DRUMS_IDLE, Crossfade);
    co_await NextFrame();
}

void IdleDrummerState::OnUpdateDrums() {
    if (_isFinishing) return;
    // Each update restarts the quiet timer. Updates 0.4 s apart keep him playing, while a gap of
    // 0.6 s lets the 0.5 s run out and sits him back in between.
    _stopDrumming.Stop();
    if (!_isDruming) {
        _isDruming = true;
        // Draws 0 to 29 give the first beat, 30 to 59 the second, 60 to 89 the third and 90 to 99
        // the last, so the first three come up three times as often as the last.
        const int draw = Random::Range(0, 100);
        const int beat = draw < 30   ? States::DRUMS_BEAT1
                         : draw < 60 ? States::DRUMS_BEAT4
                         : draw < 90 ? States::DRUMS_BEAT5
                                     : States::DRUMS_BEAT6;
        _animatorModule->CrossFadeInFixedTime(beat, Crossfade);
        _drumDuration = _animatorModule->GetStateDuration(beat, Crossfade);
    }
    _stopDrumming = StartRoutine(StopDrummingRoutine());
}

Routine IdleDrummerState::StopDrummingRoutine() {
    co_await Seconds(QuietAfter);
    // This fade is needed even when OnUpdateState has already cleared the flag, since that only
    // allows a new draw and leaves the animation as it is.
    _animatorModule->CrossFadeInFixedTime(States::DRUMS_IDLE, Crossfade);
    _drumDuration = 0;
    _isDruming = false;
}

void IdleDrummerState::OnUpdateState(float deltaTime) {
    if (!_isDruming) return;
    _drumDuration -= deltaTime;
    // The beat has run its length: the next one draws another.
    if (_drumDuration <= 0) _isDruming = false;
}

void IdleDrummerState::OnClipCompleted() {
    if (std::exchange(_isFinishing, true)) return;
    // Left running, the quiet timer would fade the idle pose in over the stepping away up to 0.5 s
    // later.
    _stopDrumming.Stop();
    _isDruming = false;
    _finishRoutine = StartRoutine(
        StepAwayAfterTheSong(*_animatorModule, *StateMachine(), _finishStrafeCrossfade, _finishWaitDuration));
}

void IdleDrummerState::OnEndState() {
    _stopDrumming.Stop();
    _finishRoutine.Stop();
    _isFinishing = false;
    IdleStateBase::OnEndState();
    _djDesk->OnUpdateAudioDrum.Remove(this, &Self::OnUpdateDrums);
    _djDesk->OnClipCompleted.Remove(this, &Self::OnClipCompleted);
    _djDesk->SetActorDrumVolume(0);
    _pickupHoldModule->HidePickup(*_leftDrumPoint);
    _pickupHoldModule->HidePickup(*_rightDrumPoint);
    _locomotionAnimator->SetForceRotateToTarget(false);
    _worldPoints->ReleasePoint(*_actor);
}

}  // namespace fernwick
