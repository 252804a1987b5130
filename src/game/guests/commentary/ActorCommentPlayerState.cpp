/*
 * Runs a guest's remark on the player as one interruption of whatever state it was in. The start
 * notes that state and stops the guest; the routine then turns it, plays the voice line, locks the
 * gaze, plays a gesture or waits out the sound, and asks for the change back. The end undoes the
 * layer weight, body weight and gaze lock, guided by flags set on the way, so it also works when
 * the routine is cut short.
 */
#include "game/guests/commentary/ActorCommentPlayerState.h"

#include "engine/base/Random.h"
#include "engine/render/pipeline/Camera.h"
#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/eyetargets/EyeTargets.h"
#include "game/actors/face/attention/AttentionModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/holding/PickupHoldModule.h"
#include "game/actors/ik/HeadIKModule.h"
#include "game/actors/locomotion/LocomotionAnimatorModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/actors/voice/VoicelineModule.h"
#include "game/guests/commentary/FacingPlayer.h"
#include "game/guests/fights/PersonalityReactionModule.h"

namespace fernwick {

namespace {
// The animator layer that gestures play on. Its weight is raised for a gesture and put back to 0
// when the state ends.
constexpr int UpperBody = 1;
}

void ActorCommentPlayerState::Describe(Schema<ActorCommentPlayerState>& schema) {
    using S = ActorCommentPlayerState;
    schema.Extends<StateBase>()
        .Field("commentAnimsSitting", &S::_commentAnimsSitting)
        .Field("commentAnimsStanding", &S::_commentAnimsStanding)
        .Field("turnThresholdAngle", &S::_turnThresholdAngle)
        .Field("bodyWeightStanding", &S::_bodyWeightStanding)
        .Field("bodyWeightSitting", &S::_bodyWeightSitting)
        .Field("crossfade", &S::_crossfade)
        .Field("soundOnlyFallbackDuration", &S::_soundOnlyFallbackDuration);
}

void ActorCommentPlayerState::Inject(Container& services) {
    services.Fill(_actor, _animatorModule, _locomotion);
    _headIKModule = services.TryResolve<HeadIKModule>();
    _pickupHoldModule = services.TryResolve<PickupHoldModule>();
    _personalityReaction = services.TryResolve<PersonalityReactionModule>();
    _attentionModule = services.TryResolve<AttentionModule>();
    _eyeTargets = services.TryResolve<EyeTargets>();
    _voicelineModule = services.TryResolve<VoicelineModule>();
}

void ActorCommentPlayerState::FindPlayer() {
    // The main camera's object stands for the player. With no camera the earlier target is kept.
    if (const Ref<Camera> camera = Camera::Main()) _playerTarget = camera->Owner();
}

void ActorCommentPlayerState::OnInitializeState() { FindPlayer(); }

void ActorCommentPlayerState::OnStartState() {
    // Read at the start, because leaving this state overwrites the machine's previous state;
    // OnEndState writes it back.
    _preCommentStateId = StateMachine()->PreviousStateID();
    _upperBodyLayerEngaged = false;
    _remarkWithoutGesture = false;
    _locomotion->Stop();
    if (_pickupHoldModule) _pickupHoldModule->HideEverything();
}

Routine ActorCommentPlayerState::StepByStep() {
    // Tried again here, since there may have been no camera when the state was initialized.
    if (!_playerTarget) FindPlayer();
    const bool seated = _actor->GetTemp<bool>(ActorTempValues::IsSeated);
    const std::vector<std::string>& gestures = seated ? _commentAnimsSitting : _commentAnimsStanding;
    const bool soundOnly = gestures.empty();

    // Turning is for a standing guest with a gesture to make. Seated, without gestures or without
    // a target, it speaks from where it faces.
    if (!seated && !soundOnly && _playerTarget)
        co_await TurnToFace(*_locomotion, _animatorModule->Root(), *_playerTarget, _turnThresholdAngle);

    const VoicelineSoundEntry* remark = nullptr;
    // The entry is read further down only if this returned true; until then it may still be null.
    const bool said = _voicelineModule && _voicelineModule->TryPlayVoiceline(VoicelineType::VisitorNagNegative, remark);
    LockGazeOnPlayer(_attentionModule.Get(), _eyeTargets.Get());
    if (_headIKModule) _headIKModule->SetBodyWeight(seated ? _bodyWeightSitting : _bodyWeightStanding);

    if (soundOnly) {
        // As long as the remark is, when its length is known.
        _remarkWithoutGesture = said;
        // A clip of 3.5 seconds holds the state for 3.5. If nothing was said, or the length is
        // below a millisecond, the fallback applies, 2 seconds by default.
        co_await Seconds(said && remark->ClipLength >= 0.001f ? remark->ClipLength : _soundOnlyFallbackDuration);
    } else {
        // Set before the weight is raised, so that OnEndState lowers it even if the gesture is
        // interrupted.
        _upperBodyLayerEngaged = true;
        _animatorModule->SetLayerWeight(UpperBody, 1);
        const int gesture = NameHash(Random::Pick(gestures));
        _animatorModule->CrossFadeInFixedTime(gesture, _crossfade, false, UpperBody);
        const float duration = _animatorModule->GetStateDuration(gesture, _crossfade, UpperBody);
        // The legs idle under the gesture.
        if (!seated) _animatorModule->CrossFadeInFixedTime(ActorAnimatorFields::States::STRAFE, _crossfade);
        co_await Seconds(duration);
    }

    // Three ways back, in order: the reaction module, the state noted at the start, the machine's
    // first state. With none of them the routine ends without asking for a change.
    if (_personalityReaction) {
        _personalityReaction->SafeReturnToPreviousState();
    } else if (const Ref<StateBase> previous = StateMachine()->GetStateById(_preCommentStateId)) {
        StateMachine()->ChangeState(*previous);
    } else if (const Ref<StateBase> first = StateMachine()->FirstState()) {
        StateMachine()->ChangeState(*first);
    }
}

void ActorCommentPlayerState::OnEndState() {
    // The machine has just made this the previous state; the one that was interrupted takes its place again.
    if (_preCommentStateId != -1) StateMachine()->SetPreviousStateID(std::exchange(_preCommentStateId, -1));
    if (std::exchange(_upperBodyLayerEngaged, false)) _animatorModule->SetLayerWeight(UpperBody, 0);
    // Only a remark without a gesture is stopped here; one that went with a gesture is left to
    // finish.
    if (std::exchange(_remarkWithoutGesture, false) && _voicelineModule && _voicelineModule->IsVoicelineActive())
        _voicelineModule->StopActiveSound();
    // A negative weight gives the head's look back its usual share of the body.
    if (_headIKModule) _headIKModule->SetBodyWeight(-1);
    if (_attentionModule) _attentionModule->UnlockTarget();
}

}  // namespace fernwick
