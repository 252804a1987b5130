#include "game/guests/going/GoingStates.h"

#include "game/actors/locomotion/LocomotionAnimatorModule.h"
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

Routine WalkOrGiveUp(Ref<LocomotionAnimatorModule> locomotion, RoutineHandle walk) {
    co_await Until([&] { return !walk.IsRunning() || !locomotion || locomotion->IsGoingNowhere(); });
    if (walk.IsRunning() && locomotion) locomotion->Stop();
}

}  // namespace fernwick
