#pragma once

#include "game/guests/idle/IdleStateBase.h"

namespace fernwick {

class ActorBase;
class ActorWorldPoints;
class AnimatorModule;
class HeadIKModule;

/// The guest is happy where it stands: a moment at rest, then it rubs its hands with glee, or, once after its
/// `Happiness` flag was set, twerks; and then it gets on with its evening.
class ActorHappinnessState final : public IdleStateBase {
public:
    static void Describe(Schema<ActorHappinnessState>& schema) { schema.Extends<IdleStateBase>(); }

    ActorStates StateID() const override { return ActorStates::Happiness; }
    bool UseStepByStep() const override { return true; }

private:
    void Inject(Container& services) override;
    void OnInitializeState() override;
    void OnStartState() override;
    Routine StepByStep() override;
    void OnEndState() override;

    Ref<ActorBase> _actorBase;
    Ref<AnimatorModule> _animatorModule;
    Ref<HeadIKModule> _headIKModule;
    Ref<ActorWorldPoints> _worldPoints;
};

}  // namespace fernwick
