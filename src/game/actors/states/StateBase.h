#pragma once

#include "game/actors/framework/ActorStates.h"
#include "game/core/Game.h"

namespace fernwick {

class StateMachineModule;

/// One thing that an actor can be doing. States sit below their actor's `StateMachineModule`, which starts, ticks
/// and ends them; only one is current at a time.
class StateBase : public Component {
public:
    static void Describe(Schema<StateBase>& schema) { schema.NoSettings(); }

    virtual ActorStates StateID() const = 0;
    virtual bool CanEnter() const { return true; }
    /// Fights, knockouts and reactions, which nothing from outside may cut short.
    virtual bool IsHighPriority() const { return false; }
    virtual bool CanBeInterruptedByAim() const { return false; }
    virtual bool CanBeInterruptedByComment() const { return true; }
    /// The actor only stands about, and may step aside for a player who walks into it.
    virtual bool CanGiveWay() const { return false; }
    /// Whether `StepByStep` runs as a routine while the state is current.
    virtual bool UseStepByStep() const { return false; }

    /// The machine that collected it; empty before that.
    Ref<StateMachineModule> StateMachine() const { return _stateMachine; }

protected:
    friend class StateMachineModule;

    /// Once, when the machine collects its states.
    virtual void OnInitializeState() {}
    virtual void OnDestroyState() {}
    virtual void OnStartState() = 0;
    /// Its first step runs inside the change of state. The default waits a frame.
    virtual Routine StepByStep();
    virtual void OnUpdateState(float) {}
    virtual void OnEndState() {}

private:
    Ref<StateMachineModule> _stateMachine;
};

}  // namespace fernwick
