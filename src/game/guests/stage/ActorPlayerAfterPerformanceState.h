#pragma once

#include "game/guests/idle/IdleStateBase.h"

namespace fernwick {

class ActorWorldPoints;
class HeadIKModule;
class LocomotionAnimatorModule;
class PlayerPerformanceReactionLogic;

/// A guest of the stage's audience going back: it walks to where it stood when it was called, still watching the
/// player, and takes up its activities again.
class ActorPlayerAfterPerformanceState final : public IdleStateBase {
public:
    static void Describe(Schema<ActorPlayerAfterPerformanceState>& schema) { schema.Extends<IdleStateBase>(); }

    ActorStates StateID() const override { return ActorStates::PlayerAfterPerformance; }
    bool UseStepByStep() const override { return true; }

    /// Raised when the guest is back, or has no place to go back to.
    Event<Actor&> OnStateCompleted;

private:
    void Inject(Container& services) override;
    void OnInitializeState() override;
    Routine StepByStep() override;
    void OnEndState() override;

    Ref<PlayerPerformanceReactionLogic> _performanceLogic;
    Ref<LocomotionAnimatorModule> _locomotionAnimator;
    Ref<ActorWorldPoints> _worldPoints;
    Ref<HeadIKModule> _headIKModule;
    Ref<SceneObject> movePoint;
    Ref<SceneObject> _playerCamera;
};

}  // namespace fernwick
