#pragma once

#include "game/actors/states/StateBase.h"

namespace fernwick {

class Actor;
class ActorWorldPoints;

/// The step from watching something towards using it: the guest heads for the way out, or, with no way out to head
/// for, gets on with its activities.
class ActorGoToInteractivePointState final : public StateBase {
public:
    static void Describe(Schema<ActorGoToInteractivePointState>& schema);

    ActorStates StateID() const override { return ActorStates::GoToInteractPoint; }
    bool UseStepByStep() const override { return _useStepByStep; }

private:
    void Inject(Container& services) override;
    void OnStartState() override {}
    Routine StepByStep() override;
    void OnEndState() override;

    bool _useStepByStep = false;

    Ref<Actor> _actor;
    Ref<ActorWorldPoints> _worldPoints;
};

}  // namespace fernwick
