/*
 * Shows a bottle in the hand for a second, plays one swig and moves on; the base state brings the
 * bottle out and hides it.
 */
#include "game/guests/short/ActorDrinkState.h"

#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/states/StateMachineModule.h"

namespace fernwick {

namespace {
constexpr float HoldSeconds = 1;  ///< With the bottle in the hand before the swig.
}

void ActorDrinkState::Describe(Schema<ActorDrinkState>& schema) {
    schema.Extends<ItemInHandState>()
        .Required("bottlePoint", &ActorDrinkState::_bottlePoint)
        .Required("bottlePoolType", &ActorDrinkState::_bottlePoolType);
}

Routine ActorDrinkState::StepByStep() {
    using States = ActorAnimatorFields::States;
    // The length that Play returns is ignored, as HoldSeconds decides how long this stance lasts.
    Play(States::STRAFE);
    co_await Seconds(HoldSeconds);
    co_await Seconds(Play(States::COCTAIL_TALKS_DRINK));
    StateMachine()->NextActicityState();
}

}  // namespace fernwick
