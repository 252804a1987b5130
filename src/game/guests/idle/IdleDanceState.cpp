#include "game/guests/idle/IdleDanceState.h"

#include "engine/base/Random.h"
#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/face/expressions/EmotionsModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/ik/HeadIKModule.h"
#include "game/actors/references/BodyReferencesModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/actors/voice/VoicelineModule.h"
#include "game/guests/idle/IdleLook.h"
#include "game/guests/points/ActorWorldPoints.h"

namespace fernwick {

using States = ActorAnimatorFields::States;

void IdleDanceState::Describe(Schema<IdleDanceState>& schema) {
    schema.Extends<IdleStateBase>().Field("danceDurationLimits", &IdleDanceState::danceDurationLimits);
}

void IdleDanceState::Inject(Container& services) {
    IdleStateBase::Inject(services);
    services.Fill(_animatorModule, _worldPoints);
    _headIKModule = services.TryResolve<HeadIKModule>();
    _bodyReferences = services.TryResolve<BodyReferencesModule>();
    _emotionsModule = services.TryResolve<EmotionsModule>();
    _voicelineModule = services.TryResolve<VoicelineModule>();
}

void IdleDanceState::OnInitializeState() {
    IdleStateBase::OnInitializeState();
    MoveTargetPointToBody();
}

void IdleDanceState::OnStartState() {
    IdleStateBase::OnStartState();
    HoldEmotion(_emotionsModule, int(FaceBlendshapes::None));
    _animatorModule->SetValue(ActorAnimatorFields::Parameters::CYCLE_OFFSET, Random::Value());
    const int draw = Random::Range(0, 100);
    _animatorModule->CrossFadeInFixedTime(draw < 33   ? States::DANCE1
                                          : draw < 66 ? States::DANCE2
                                                      : States::DANCE3,
                                          0.2f);
    danceDuration = Random::Range(danceDurationLimits);
    SetLookWeights(_headIKModule, 0, 0);
    _worldPoints->ReserveLastPoint(*_actor);
    if (_voicelineModule) _voicelineModule->PlayManagedVoiceline(VoicelineType::Dancing);
}

Routine IdleDanceState::StepByStep() {
    co_await Seconds(danceDuration);
    StateMachine()->NextActicityState();
}

void IdleDanceState::OnEndState() {
    IdleStateBase::OnEndState();
    if (_voicelineModule) _voicelineModule->StopManagedVoiceline();
    _worldPoints->ReleasePoint(*_actor);
}

}  // namespace fernwick
