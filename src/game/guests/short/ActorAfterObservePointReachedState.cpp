/*
 * Waits one frame and then switches straight to StartVomit instead of asking for the next
 * activity.
 */
#include "game/guests/short/ActorAfterObservePointReachedState.h"

#include "game/actors/states/StateMachineModule.h"

namespace fernwick {

Routine ActorAfterObservePointReachedState::StepByStep() {
    co_await NextFrame();
    StateMachine()->ChangeState(ActorStates::StartVomit);
}

}  // namespace fernwick
