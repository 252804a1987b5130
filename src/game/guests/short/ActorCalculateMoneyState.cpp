/*
 * Plays the money-sniffing clip once, for as long as Play reports, and asks for the next activity;
 * the base state takes the money out on start and hides it on end.
 */
#include "game/guests/short/ActorCalculateMoneyState.h"

#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/states/StateMachineModule.h"

namespace fernwick {

void ActorCalculateMoneyState::Describe(Schema<ActorCalculateMoneyState>& schema) {
    schema.Extends<ItemInHandState>()
        .Required("moneyPackSpot", &ActorCalculateMoneyState::_moneyPackSpot)
        .Required("holdType", &ActorCalculateMoneyState::_holdType);
}

Routine ActorCalculateMoneyState::StepByStep() {
    co_await Seconds(Play(ActorAnimatorFields::States::SMELL_MONEY));
    StateMachine()->NextActicityState();
}

}  // namespace fernwick
