#pragma once

#include "game/actors/states/StateBase.h"
#include "game/weapons/money/IMoneyReaction.h"

namespace fernwick {

class AnimatorModule;
class AttentionModule;
class EmotionsModule;
class FightCreator;
class FightTarget;
class HeadIKModule;
class LocomotionAnimatorModule;
class PickupHoldModule;

/// A guest that money was tossed at: it smiles at the player and claps, for a while after the last bill, and then
/// goes back to what it was doing; one that was only sitting down goes on to its next activity instead.
class ActorMoneyReactionState final : public StateBase, public IMoneyReaction {
public:
    static void Describe(Schema<ActorMoneyReactionState>& schema);

    ActorStates StateID() const override { return ActorStates::MoneyReaction; }
    bool UseStepByStep() const override { return true; }

    void RefreshReactionTimer() override;

private:
    void Inject(Container& services) override;
    void OnStartState() override;
    Routine StepByStep() override;
    void OnEndState() override;
    bool PreviousWasSitting() const;
    bool PreviousWasSittingDown() const;
    int CheerLayer() const;

    float _reactionDuration = 3;  ///< Seconds of cheering after the last bill.

    Ref<AnimatorModule> _animatorModule;
    Ref<EmotionsModule> _emotionsModule;
    Ref<AttentionModule> _attentionModule;
    Ref<HeadIKModule> _headIKModule;
    Ref<LocomotionAnimatorModule> _locomotionAnimator;
    Ref<PickupHoldModule> _pickupHoldModule;
    Ref<FightCreator> _fightCreator;

    Ref<FightTarget> _fightTarget;
    float _endTime = 0;
    bool _wasSitting = false;
};

}  // namespace fernwick
