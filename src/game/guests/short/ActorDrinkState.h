#pragma once

#include "game/core/enums/TypeKeys.h"
#include "game/guests/idle/IdleStateBase.h"

namespace fernwick {

class ActorWorldPoints;
class AnimatorModule;
class HeadIKModule;
class PickupHoldModule;

/// The guest stands a moment with a bottle in its hand and then takes a swig from it.
class ActorDrinkState final : public IdleStateBase {
public:
    static void Describe(Schema<ActorDrinkState>& schema);

    ActorStates StateID() const override { return ActorStates::Drink; }
    bool UseStepByStep() const override { return true; }

private:
    void Inject(Container& services) override;
    void OnStartState() override;
    Routine StepByStep() override;
    void OnEndState() override;

    Ref<SceneObject> _bottlePoint;  ///< Where the hand holds the bottle.
    PickupTypes _bottlePoolType;    ///< The bottle of the pickup pool.

    Ref<PickupHoldModule> _pickupHoldModule;
    Ref<AnimatorModule> _animatorModule;
    Ref<HeadIKModule> _headIKModule;
    Ref<ActorWorldPoints> _worldPoints;
};

}  // namespace fernwick
