#pragma once

#include "game/guests/short/ItemInHandState.h"

namespace fernwick {

/// The guest takes out its wad of money, counts it with a sniff and puts it away again, where it stands.
class ActorCalculateMoneyState final : public ItemInHandState {
public:
    static void Describe(Schema<ActorCalculateMoneyState>& schema);

    ActorCalculateMoneyState() : ItemInHandState(VoicelineType::MoneyThrowing) {}

    ActorStates StateID() const override { return ActorStates::CalculateMoney; }

private:
    Item HeldItem() const override { return {_holdType, *_moneyPackSpot}; }
    Routine StepByStep() override;

    Ref<SceneObject> _moneyPackSpot;  ///< Where the hand holds the money.
    PickupTypes _holdType;            ///< The money of the pickup pool.
};

}  // namespace fernwick
