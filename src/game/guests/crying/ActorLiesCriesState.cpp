/*
 * Puts a guest into a crying pose on the floor and undoes it at the end. OnStartState starts the
 * voice, the loose body, the pose and the sad face, then stops walking and turns attention off.
 * OnEndState must mirror it, and nothing here ends the state by itself.
 */
#include "game/guests/crying/ActorLiesCriesState.h"

#include "engine/base/Random.h"
#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/body/mixer/DovrelMixer.h"
#include "game/actors/body/ragdoll/RagdollModule.h"
#include "game/actors/face/attention/AttentionModule.h"
#include "game/actors/face/expressions/EmotionsModule.h"
#include "game/actors/locomotion/LocomotionAnimatorModule.h"
#include "game/actors/voice/VoicelineModule.h"

namespace fernwick {

// The ragdoll, locomotion and animator modules are needed; a guest without a face, attention or
// voice module cries without that part.
void ActorLiesCriesState::Inject(Container& services) {
    services.Fill(_ragdollModule, _locomotionAnimator, _animatorModule);
    _attentionModule = services.TryResolve<AttentionModule>();
    _emotionsModule = services.TryResolve<EmotionsModule>();
    _voicelineModule = services.TryResolve<VoicelineModule>();
}

void ActorLiesCriesState::OnStartState() {
    using States = ActorAnimatorFields::States;
    if (_voicelineModule) _voicelineModule->TryPlayVoiceline(VoicelineType::PanicCrying);
    _ragdollModule->DovrelMixer()->BeginStateTransition("lies_cries");
    // The draw gives 0 or 1, so both poses are equally likely.
    _animatorModule->CrossFadeInFixedTime(Random::Range(0, 2) == 1 ? States::LIES_CRIES_1 : States::LIES_CRIES_0, 0.2f);
    if (_emotionsModule) {
        _emotionsModule->ChangeEmotion(FaceBlendshapes::None);
        _emotionsModule->ChangeEmotion(FaceBlendshapes::Sad);
    }
    _locomotionAnimator->Stop();
    // Switched off as a whole, so it stays off until OnEndState switches it on again.
    if (_attentionModule) _attentionModule->SetEnabled(false);
}

// The mixer is moved on to its "walk" state here, since otherwise the body would keep the loose
// hold of "lies_cries".
void ActorLiesCriesState::OnEndState() {
    _ragdollModule->DovrelMixer()->BeginStateTransition("walk");
    if (_attentionModule) _attentionModule->SetEnabled(true);
    if (_emotionsModule) _emotionsModule->ChangeEmotion(FaceBlendshapes::None);
    if (_voicelineModule) _voicelineModule->StopVoiceline();
}

}  // namespace fernwick
