#include "game/guests/short/ActorCalculateMoneyState.h"

#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/holding/PickupHoldModule.h"
#include "game/actors/ik/HeadIKModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/actors/voice/VoicelineModule.h"
#include "game/guests/idle/IdleLook.h"
#include "game/guests/points/ActorWorldPoints.h"

namespace fernwick {

namespace {
constexpr float Crossfade = 0.2f;
}

void ActorCalculateMoneyState::Describe(Schema<ActorCalculateMoneyState>& schema) {
    schema.Extends<IdleStateBase>()
        .Required("moneyPackSpot", &ActorCalculateMoneyState::_moneyPackSpot)
        .Required("holdType", &ActorCalculateMoneyState::_holdType);
}

void ActorCalculateMoneyState::Inject(Container& services) {
    IdleStateBase::Inject(services);
    services.Fill(_pickupHoldModule, _animatorModule, _worldPoints);
    _headIKModule = services.TryResolve<HeadIKModule>();
    _voicelineModule = services.TryResolve<VoicelineModule>();
}

void ActorCalculateMoneyState::OnStartState() {
    IdleStateBase::OnStartState();
    SetLookWeights(_headIKModule, 0, 0);
    if (_voicelineModule) _voicelineModule->TryPlayVoiceline(VoicelineType::MoneyThrowing);
    _pickupHoldModule->HoldPickupStill(_holdType, *_moneyPackSpot);
    _worldPoints->ReserveLastPoint(*_actor);
}

Routine ActorCalculateMoneyState::StepByStep() {
    using States = ActorAnimatorFields::States;
    _animatorModule->CrossFadeInFixedTime(States::SMELL_MONEY, Crossfade);
    co_await Seconds(_animatorModule->GetStateDuration(States::SMELL_MONEY, Crossfade));
    StateMachine()->NextActicityState();
}

void ActorCalculateMoneyState::OnEndState() {
    IdleStateBase::OnEndState();
    _worldPoints->ReleasePoint(*_actor);
    _pickupHoldModule->HidePickup(*_moneyPackSpot);
}

}  // namespace fernwick
