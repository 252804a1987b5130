#pragma once

#include "game/actors/framework/ActorModule.h"

namespace fernwick {

class StateBase;
class StateMachineModule;

/// A guest who has been aimed at or knocked out fights the next time in a fight state of its own, and after that
/// fight goes back to one of its usual ones.
class FightEscalationModule final : public ActorModule {
public:
    static void Describe(Schema<FightEscalationModule>& schema);

    void InitializeModule() override {}

private:
    void Inject(Container& services) override { services.Fill(_stateMachine); }
    void OnEnable() override;
    void OnStateChanged(int previousStateID, int currentStateID);

    Ref<StateBase> _escalatedFightState;  ///< The fight after an aim or a knockout.

    Ref<StateMachineModule> _stateMachine;
    bool _escalated = false;
};

}  // namespace fernwick
