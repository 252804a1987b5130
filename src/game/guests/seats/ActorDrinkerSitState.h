#pragma once

#include "game/actors/states/ISitState.h"
#include "game/core/enums/TypeKeys.h"
#include "game/guests/idle/IdleStateBase.h"

namespace fernwick {

class ActorWorldPoints;
class AnimatorModule;
class HeadIKModule;
class PickupHoldModule;

/// A seated guest with a drink in its hand: it sits at ease a while, then sips, again and again until its drinking
/// time is up. A sip that has begun is always finished.
class ActorDrinkerSitState final : public IdleStateBase, public ISitState {
public:
    static void Describe(Schema<ActorDrinkerSitState>& schema);

    ActorStates StateID() const override { return ActorStates::IdleDrinkerSit; }
    bool CanEnter() const override;
    bool UseStepByStep() const override { return true; }
    /// Drinking blows no smoke.
    void OnSmoke(int) {}

    static constexpr float DefaultHeadWeightDuringState = 0.3f;
    static constexpr float ActionHeadWeight = 0.1f;

private:
    void Inject(Container& services) override;
    void OnInitializeState() override;
    void OnStartState() override;
    void OnUpdateState(float deltaTime) override;
    void OnEndState() override;
    Routine StepByStep() override;

    Vec2 _animationDurationLimits{};  ///< Seconds of drinking, drawn between these at each start.
    Ref<SceneObject> _drinkPoint;     ///< Where the hand holds the drink.
    PickupTypes _drinkType;           ///< The pooled drink.

    Ref<PickupHoldModule> _pickupHoldModule;
    Ref<AnimatorModule> _animatorModule;
    Ref<HeadIKModule> _headIKModule;
    Ref<ActorWorldPoints> _worldPoints;

    float _animationDuration = 0;
};

}  // namespace fernwick
