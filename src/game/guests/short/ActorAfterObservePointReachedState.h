#pragma once

#include "game/actors/states/StateBase.h"

namespace fernwick {

/// A guest that has reached the place it watched from feels sick: a frame later it goes to throw up.
class ActorAfterObservePointReachedState final : public StateBase {
public:
    static void Describe(Schema<ActorAfterObservePointReachedState>& schema) { schema.Extends<StateBase>(); }

    ActorStates StateID() const override { return ActorStates::ActorAfterObservePointReachedState; }
    bool UseStepByStep() const override { return true; }

private:
    void OnStartState() override {}
    Routine StepByStep() override;
};

}  // namespace fernwick
