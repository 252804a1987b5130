/*
 * Moves a performer out of the way for a show and back again, and steers where the watchers look.
 * SendPerformerOff() and BringPerformerBack() form a pair around the HoldTalking flag of the
 * performer's talking state. A missing actor or module is passed over, so events can call these
 * with optional references.
 */
#include "game/minigames/events/EventPerformers.h"

#include "game/actors/eyetargets/EyeTarget.h"
#include "game/actors/face/attention/AttentionModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/guests/talking/ActorTalkingState.h"

namespace fernwick {

namespace {

void SetHoldingTalk(StateMachineModule& machine, bool hold) {
    // A machine whose Talking state is absent or of another type yields null here and is left as
    // it is.
    if (const Ref<ActorTalkingState> talking = machine.GetStateById(int(ActorStates::Talking)).As<ActorTalkingState>())
        talking->HoldTalking = hold;
}

}  // namespace

void SendPerformerOff(const Ref<Actor>& performer, ActorStates leaveState) {
    if (!performer) return;
    const Ref<StateMachineModule> machine = performer->TryGetModule<StateMachineModule>();
    if (!machine) return;
    machine->EnterActivityOf(leaveState);
    SetHoldingTalk(*machine, true);
}

void BringPerformerBack(const Ref<Actor>& performer, ActorStates returnState) {
    if (!performer) return;
    const Ref<StateMachineModule> machine = performer->TryGetModule<StateMachineModule>();
    if (!machine) return;
    // The hold is released before the state change, so the return state starts without it.
    SetHoldingTalk(*machine, false);
    machine->ChangeState(returnState);
}

void SetWatchersTarget(std::span<const Ref<Actor>> watchers, const Ref<EyeTarget>& target) {
    for (const Ref<Actor>& watcher : watchers) {
        if (!watcher) continue;
        if (const Ref<AttentionModule> attention = watcher->TryGetModule<AttentionModule>())
            attention->SetTarget(target);
    }
}

}  // namespace fernwick
