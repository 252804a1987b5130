/*
 * Plays one of three dances for a random time, then moves on to the next activity. Starting the
 * state draws both the dance and its length; StepByStep only waits that length out, so the draw
 * has to come before the wait.
 */
#include "game/guests/idle/IdleDanceState.h"

#include "engine/base/Random.h"
#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/face/expressions/EmotionsModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/actors/voice/VoicelineModule.h"
#include "game/guests/idle/IdleLook.h"

namespace fernwick {

using States = ActorAnimatorFields::States;

void IdleDanceState::Describe(Schema<IdleDanceState>& schema) {
    schema.Extends<GuestIdleStateBase>().Field("danceDurationLimits", &IdleDanceState::danceDurationLimits);
}

void IdleDanceState::Inject(Container& services) {
    GuestIdleStateBase::Inject(services);
    _voicelineModule = services.TryResolve<VoicelineModule>();
}

void IdleDanceState::OnStartState() {
    GuestIdleStateBase::OnStartState();
    HoldEmotion(_emotionsModule, int(FaceBlendshapes::None));
    // A random offset into the cycle keeps guests who dance near each other out of step.
    _animatorModule->SetValue(ActorAnimatorFields::Parameters::CYCLE_OFFSET, Random::Value());
    // Splits the draw about evenly: 32 gives DANCE1, 33 to 65 give DANCE2, 66 and up give DANCE3.
    const int draw = Random::Range(0, 100);
    _animatorModule->CrossFadeInFixedTime(draw < 33   ? States::DANCE1
                                          : draw < 66 ? States::DANCE2
                                                      : States::DANCE3,
                                          0.2f);
    danceDuration = Random::Range(danceDurationLimits);
    SetLookWeights(_headIKModule, 0, 0);
    if (_voicelineModule) _voicelineModule->PlayManagedVoiceline(VoicelineType::Dancing);
}

Routine IdleDanceState::StepByStep() {
    co_await Seconds(danceDuration);
    StateMachine()->NextActicityState();
}

void IdleDanceState::OnEndState() {
    GuestIdleStateBase::OnEndState();
    // Stopped here and not after the wait in StepByStep, so a dance cut short falls silent too.
    if (_voicelineModule) _voicelineModule->StopManagedVoiceline();
}

}  // namespace fernwick
