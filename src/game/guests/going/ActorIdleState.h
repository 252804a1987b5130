#pragma once

#include "game/actors/states/StateBase.h"

namespace fernwick {

class Actor;
class ActorWorldPoints;

/// Stands where the guest last stood; with its routine on, it is about to be sick.
class ActorIdleState final : public StateBase {
public:
    static void Describe(Schema<ActorIdleState>& schema);

    ActorStates StateID() const override { return ActorStates::Idle; }
    bool UseStepByStep() const override { return _useStepByStep; }

private:
    void Inject(Container& services) override;
    void OnStartState() override;
    Routine StepByStep() override;
    void OnEndState() override;

    bool _useStepByStep = false;

    Ref<Actor> _actor;
    Ref<ActorWorldPoints> _worldPoints;  ///< Away from the club's places a guest stands where it is.
};

}  // namespace fernwick
