#include "game/guests/going/GoingStates.h"

#include "game/actors/states/StateMachineModule.h"

namespace fernwick {
namespace {

Routine NextActivityRoutine(Ref<StateMachineModule> machine) {
    co_await NextFrame();
    if (machine) machine->NextActicityState();
}

}  // namespace

void ChangeStateOrGoOn(StateMachineModule& machine, int stateID, bool expected) {
    if (machine.GetStateById(stateID)) {
        machine.ChangeState(stateID);
        return;
    }
    if (expected) {
        Log::Warning("{} has no state {}; it goes on with its activities", machine.Owner().Path(), stateID);
    }
    machine.StartRoutine(NextActivityRoutine(machine));
}

}  // namespace fernwick
