#pragma once

#include "game/core/enums/TypeKeys.h"
#include "game/guests/idle/IdleStateBase.h"

namespace fernwick {

class ActorWorldPoints;
class AnimatorModule;
class HeadIKModule;
class PickupHoldModule;
class VoicelineModule;

/// The guest takes out its wad of money, counts it with a sniff and puts it away again, where it stands.
class ActorCalculateMoneyState final : public IdleStateBase {
public:
    static void Describe(Schema<ActorCalculateMoneyState>& schema);

    ActorStates StateID() const override { return ActorStates::CalculateMoney; }
    bool UseStepByStep() const override { return true; }

private:
    void Inject(Container& services) override;
    void OnStartState() override;
    Routine StepByStep() override;
    void OnEndState() override;

    Ref<SceneObject> _moneyPackSpot;  ///< Where the hand holds the money.
    PickupTypes _holdType;            ///< The money of the pickup pool.

    Ref<PickupHoldModule> _pickupHoldModule;
    Ref<AnimatorModule> _animatorModule;
    Ref<HeadIKModule> _headIKModule;
    Ref<ActorWorldPoints> _worldPoints;
    Ref<VoicelineModule> _voicelineModule;
};

}  // namespace fernwick
