#pragma once

#include "game/guests/idle/IdleStateBase.h"

namespace fernwick {

class ActorWorldPoints;
class AnimatorModule;
class FightCreator;
class HeadIKModule;
class LocomotionAnimatorModule;
class PickupHoldModule;

/// The waiter trips and drops everything, the guests around set upon it, it fends them off a while, and once the
/// player is not looking its way it goes back to its first activity.
class ActorGarconStumbleState final : public IdleStateBase {
public:
    static void Describe(Schema<ActorGarconStumbleState>& schema) { schema.Extends<IdleStateBase>(); }

    ActorStates StateID() const override { return ActorStates::GarconStumble; }
    bool IsHighPriority() const override { return true; }
    bool UseStepByStep() const override { return true; }

    static constexpr float DefendSeconds = 12.5f;

private:
    void Inject(Container& services) override;
    void OnInitializeState() override;
    void OnStartState() override;
    Routine StepByStep() override;
    void OnEndState() override;
    /// Whether the camera faces away from it; a camera that stands where it is sees it.
    bool IsBehindThePlayersView();

    Ref<PickupHoldModule> _pickupHoldModule;
    Ref<LocomotionAnimatorModule> _locomotion;
    Ref<AnimatorModule> _animatorModule;
    Ref<HeadIKModule> _headIKModule;
    Ref<ActorWorldPoints> _worldPoints;
    Ref<FightCreator> _fightCreator;
    Ref<SceneObject> _mainCameraTransform;
};

}  // namespace fernwick
