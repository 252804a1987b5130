#pragma once

#include "game/actors/states/StateBase.h"

namespace fernwick {

class AnimatorModule;
class LocomotionAnimatorModule;

/// The actor stands stock still in the pose it was in, until something else is made of it.
class ActorFreezeState final : public StateBase {
public:
    static void Describe(Schema<ActorFreezeState>& schema);

    ActorStates StateID() const override { return ActorStates::Freeze; }
    bool IsHighPriority() const override { return true; }

private:
    void Inject(Container& services) override;
    void OnStartState() override;
    void OnEndState() override;
    Routine StopShortly();

    Ref<AnimatorModule> _animatorModule;
    Ref<LocomotionAnimatorModule> _locomotionModule;
    RoutineHandle _delayedStopCor;
};

}  // namespace fernwick
