#pragma once

#include "game/guests/idle/IdleStateBase.h"

namespace fernwick {

class AnimatorModule;

/// The guest holds out its hands and asks for more, then gets back to what it was doing.
class ActorGiveMeMoreState final : public IdleStateBase {
public:
    static void Describe(Schema<ActorGiveMeMoreState>& schema);

    ActorStates StateID() const override { return ActorStates::GiveMeMore; }
    bool UseStepByStep() const override { return _useStepByStep; }

private:
    void Inject(Container& services) override;
    void OnStartState() override {}
    void OnEndState() override {}
    Routine StepByStep() override;

    bool _useStepByStep = true;

    Ref<AnimatorModule> _animatorModule;
};

}  // namespace fernwick
