/*
 * Plays the barman's turn: a bottle grows into view, he may speak a line while looking at it, and
 * he juggles and shakes before moving on. The clips in StepByStep and the spoken line run side by
 * side without waiting for each other, so OnEndState has to cut short whatever is still going. The
 * bottle's shrinking outlives the state, and _scaleTweener is kept so that the next start can
 * cancel it.
 */
#include "game/guests/staff/IdleBarmenState.h"

#include "engine/base/Random.h"
#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/eyetargets/EyeTarget.h"
#include "game/actors/face/attention/AttentionModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/ik/HeadIKModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/actors/voice/VoicelineModule.h"
#include "game/actors/voice/VoicelinePalette.h"
#include "game/guests/idle/IdleLook.h"
#include "game/guests/points/ActorWorldPoints.h"

namespace fernwick {
namespace {

using States = ActorAnimatorFields::States;
constexpr float Crossfade = 0.2f;
constexpr float BottleSeconds = 0.3f;         ///< For the bottle to pop up or shrink away.
constexpr Vec2 WaitSeconds{3, 5};             ///< Before he juggles.
constexpr float SpeechFallbackMargin = 0.5f;  ///< Seconds past the line's length before he looks away regardless.
constexpr float DefaultSpeechDuration = 3;    ///< Seconds, for a line of unknown length.
constexpr float IdleHeadWeight = 0.5f;        ///< How far the head follows his glances once he has spoken.

}  // namespace

void IdleBarmenState::Describe(Schema<IdleBarmenState>& schema) {
    // The bottle is required because the state uses it without a null test.
    schema.Extends<IdleStateBase>()
        .Required("barmenBottle", &IdleBarmenState::_barmenBottle)
        .Field("speechHeadWeight", &IdleBarmenState::_speechHeadWeight);
}

void IdleBarmenState::Inject(Container& services) {
    IdleStateBase::Inject(services);
    services.Fill(_animatorModule, _worldPoints);
    _headIKModule = services.TryResolve<HeadIKModule>();
    _voicelineModule = services.TryResolve<VoicelineModule>();
    _attentionModule = services.TryResolve<AttentionModule>();
}

void IdleBarmenState::OnInitializeState() {
    IdleStateBase::OnInitializeState();
    MoveTargetPointToBody();
    // The bottle is inactive between turns, so the search has to include inactive objects.
    _bottleEyeTarget = _barmenBottle->GetComponentInChildren<EyeTarget>(Inactive::Include);
}

void IdleBarmenState::OnStartState() {
    IdleStateBase::OnStartState();
    SetLookWeights(_headIKModule, 0, 0);
    // Back before the last shrink has finished, that shrink must not hide the bottle he now holds.
    _scaleTweener.Kill();
    _barmenBottle->SetActive(true);
    _barmenBottle->SetLocalScale(Vector::Zero);
    _scaleTweener = Tweens::Scale(*_barmenBottle, 1, BottleSeconds);
    _worldPoints->ReserveLastPoint(*_actor);
    // Everything below needs a voice; steps meant for a silent barman too belong above this line.
    if (!_voicelineModule) return;
    _voicelineModule->OnVoicelineStopped.Add(this, &IdleBarmenState::HandleVoicelineStopped);
    const VoicelineSoundEntry* entry = nullptr;
    if (_voicelineModule->TryPlayVoiceline(VoicelineType::BarmenSpeech, entry)) BeginSpeechAttention(*entry);
}

void IdleBarmenState::BeginSpeechAttention(const VoicelineSoundEntry& entry) {
    // Without an eye target or attention module the line still plays, but _isSpeaking stays false
    // and his look is left alone.
    if (!_bottleEyeTarget || !_attentionModule) return;
    _isSpeaking = true;
    // A clip of 2.4 seconds gives 2.9; a length of zero or less gives 3.
    _speechFallbackTimer = entry.ClipLength > 0 ? entry.ClipLength + SpeechFallbackMargin : DefaultSpeechDuration;
    _attentionModule->LockTarget(_bottleEyeTarget);
    _attentionModule->ApplyTargetInternal(_bottleEyeTarget);
    _attentionModule->UpdateAttentionParams(AttentionModule::Locked);
    if (_headIKModule) _headIKModule->SetHeadWeight(_speechHeadWeight);
}

void IdleBarmenState::OnUpdateState(float deltaTime) {
    if (!_isSpeaking) return;
    // Repeated on each update because StepByStep sets look weights of its own while he may still
    // be speaking.
    if (_headIKModule) _headIKModule->SetHeadWeight(_speechHeadWeight);
    _speechFallbackTimer -= deltaTime;
    if (_speechFallbackTimer <= 0) EndSpeechAttention();
}

void IdleBarmenState::EndSpeechAttention() {
    // Clearing the flag as it is read lets the timer and OnEndState both call this; the later call
    // changes neither head weight nor target lock.
    if (!std::exchange(_isSpeaking, false)) return;
    if (_headIKModule) _headIKModule->SetHeadWeight(IdleHeadWeight);
    if (_attentionModule) _attentionModule->UnlockTarget();
}

Routine IdleBarmenState::StepByStep() {
    _animatorModule->CrossFadeInFixedTime(States::BARMEN_IDLE, Crossfade);
    SetLookWeights(_headIKModule, 0, 0.5f);
    co_await Seconds(Random::Range(WaitSeconds));
    SetLookWeights(_headIKModule, 0, 0);
    for (const int clip : {States::BARMEN_JUGGLE, States::BARMEN_SHAKE}) {
        _animatorModule->CrossFadeInFixedTime(clip, Crossfade);
        // Each clip is waited out before the next begins, so the shake follows the whole juggle.
        co_await Seconds(_animatorModule->GetStateDuration(clip, Crossfade));
    }
    StateMachine()->NextActicityState();
}

void IdleBarmenState::OnEndState() {
    if (_voicelineModule) _voicelineModule->OnVoicelineStopped.Remove(this, &IdleBarmenState::HandleVoicelineStopped);
    EndSpeechAttention();
    // Stops a bottle that is still growing, or two tweens would work on the same scale.
    _scaleTweener.Kill();
    // The callback fires about 0.3 seconds after the state has ended, so it captures its own
    // reference to the bottle instead of this state, and tests it before hiding the bottle.
    const Ref<SceneObject> bottle = _barmenBottle;
    _scaleTweener = Tweens::Scale(*bottle, 0, BottleSeconds).OnComplete([bottle] {
        if (bottle) bottle->SetActive(false);
    });
    IdleStateBase::OnEndState();
    _worldPoints->ReleasePoint(*_actor);
}

}  // namespace fernwick
