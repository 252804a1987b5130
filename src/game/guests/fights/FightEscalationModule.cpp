/*
 * Listens to the state machine and swaps its fight state: the escalated one goes in on an aim or a
 * knockout, and a random one replaces it once that fight is left.
 */
#include "game/guests/fights/FightEscalationModule.h"

#include "game/actors/states/StateMachineModule.h"

namespace fernwick {

void FightEscalationModule::Describe(Schema<FightEscalationModule>& schema) {
    schema.Extends<ActorModule>().Field("escalatedFightState", &FightEscalationModule::_escalatedFightState);
}

void FightEscalationModule::OnEnable() {
    ListenWhileEnabled(_stateMachine, &StateMachineModule::StateChanged, &FightEscalationModule::OnStateChanged);
}

void FightEscalationModule::OnStateChanged(int previousStateID, int currentStateID) {
    const auto aimed = static_cast<int>(ActorStates::AimedAt);
    const auto knockout = static_cast<int>(ActorStates::Knockout);
    if ((currentStateID == aimed || currentStateID == knockout) && _escalatedFightState) {
        _stateMachine->SetFightState(_escalatedFightState);
        _escalated = true;
        return;
    }
    if (!_escalated || currentStateID == knockout) return;
    // Other states may come between the swap and the fight without undoing it. The pointer is set
    // here, because _escalated becomes true only when it is.
    if (previousStateID != static_cast<int>(_escalatedFightState->StateID())) return;
    _stateMachine->SetRandomFightState();
    _escalated = false;
}

}  // namespace fernwick
