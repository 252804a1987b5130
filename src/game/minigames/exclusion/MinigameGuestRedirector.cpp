/*
 * Swaps the guest's list of active states while the player is at darts or bowling, and puts the
 * saved list back afterwards. A start event leads to Redirect with the chain of the other game; a
 * completion, a stop or disabling leads to HandleEventEnded. _isRedirected joins the two: it is
 * true just while _originalChain holds the list to restore.
 */
#include "game/minigames/exclusion/MinigameGuestRedirector.h"

#include "game/actors/states/StateBase.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/minigames/bowling/BowlingEvent.h"
#include "game/minigames/darts/DartsEvent.h"

namespace fernwick {

void MinigameGuestRedirector::Describe(Schema<MinigameGuestRedirector>& schema) {
    schema.Required("guestStateMachine", &MinigameGuestRedirector::guestStateMachine)
        .Required("dartsEvent", &MinigameGuestRedirector::dartsEvent)
        .Required("bowlingEvent", &MinigameGuestRedirector::bowlingEvent);
}

void MinigameGuestRedirector::OnEnable() {
    ListenWhileEnabled(dartsEvent, &ScriptedEvent::OnStarted, &MinigameGuestRedirector::HandleDartsStarted);
    ListenWhileEnabled(bowlingEvent, &ScriptedEvent::OnStarted, &MinigameGuestRedirector::HandleBowlingStarted);
    ListenWhileEnabled(dartsEvent, &ScriptedEvent::OnCompleted, &MinigameGuestRedirector::HandleEventEnded);
    ListenWhileEnabled(dartsEvent, &ScriptedEvent::OnStopped, &MinigameGuestRedirector::HandleEventEnded);
    ListenWhileEnabled(bowlingEvent, &ScriptedEvent::OnCompleted, &MinigameGuestRedirector::HandleEventEnded);
    ListenWhileEnabled(bowlingEvent, &ScriptedEvent::OnStopped, &MinigameGuestRedirector::HandleEventEnded);
}

void MinigameGuestRedirector::OnDisable() { HandleEventEnded(); }

void MinigameGuestRedirector::HandleDartsStarted() {
    EnsureChainsBuilt();
    Redirect(_bowlingOnlyChain);
}

void MinigameGuestRedirector::HandleBowlingStarted() {
    EnsureChainsBuilt();
    Redirect(_dartsOnlyChain);
}

std::vector<Ref<StateBase>> MinigameGuestRedirector::Chain(std::initializer_list<ActorStates> states) const {
    std::vector<Ref<StateBase>> chain;
    // A state the guest lacks drops out of the chain.
    for (const ActorStates id : states) {
        // The order given is kept, and a state that is not found adds no empty entry.
        if (const Ref<StateBase> state = guestStateMachine->GetStateById(int(id))) chain.push_back(state);
    }
    return chain;
}

void MinigameGuestRedirector::EnsureChainsBuilt() {
    // The lookup is done at the first start of a game, and the same chains serve every later one.
    if (std::exchange(_chainsBuilt, true)) return;
    _bowlingOnlyChain = Chain({ActorStates::BowlingShot});
    _dartsOnlyChain = Chain({ActorStates::DartsShot, ActorStates::DartsCollectDrotics});
}

void MinigameGuestRedirector::Redirect(const std::vector<Ref<StateBase>>& restrictedChain) {
    // A second start during a redirect must not get through: it would save the restricted list as
    // the original, and the guest's own would be lost.
    if (_isRedirected || !guestStateMachine) return;
    StateMachineModule& machine = *guestStateMachine;
    // The list has to be saved before the next line overwrites it.
    _originalChain = machine.ActiveStates();
    machine.ActiveStates() = restrictedChain;
    _isRedirected = true;
    // A guest in a fight, a fall or a fright keeps to it, and meets the new list when it next moves on.
    if (machine.IsCurrentStateHighPriority()) return;
    // The old index belonged to the old list; an index of 2, say, has no meaning in a chain of one
    // state.
    machine.SetActivityStateIndex(0);
    machine.CurrentActicityState();
}

void MinigameGuestRedirector::HandleEventEnded() {
    // Only the first end after a redirect does anything, so disabling after a finished game
    // changes nothing.
    if (!std::exchange(_isRedirected, false) || !guestStateMachine) return;
    StateMachineModule& machine = *guestStateMachine;
    machine.ActiveStates() = std::exchange(_originalChain, {});
    // A guest in a high-priority state is not interrupted here; its list is already restored by
    // then.
    if (!machine.IsCurrentStateHighPriority() && machine.CanChangeTo(ActorStates::ReturnToFirstState))
        machine.ChangeState(ActorStates::ReturnToFirstState);
}

}  // namespace fernwick
