#pragma once

#include "game/guests/short/ItemInHandState.h"

namespace fernwick {

/// The guest stands a moment with a bottle in its hand and then takes a swig from it.
class ActorDrinkState final : public ItemInHandState {
public:
    static void Describe(Schema<ActorDrinkState>& schema);

    ActorStates StateID() const override { return ActorStates::Drink; }

private:
    Item HeldItem() const override { return {_bottlePoolType, *_bottlePoint}; }
    Routine StepByStep() override;

    Ref<SceneObject> _bottlePoint;  ///< Where the hand holds the bottle.
    PickupTypes _bottlePoolType;    ///< The bottle of the pickup pool.
};

}  // namespace fernwick
