#pragma once

#include "engine/scene/tweens/Tween.h"
#include "game/actors/states/StateBase.h"
#include "game/core/enums/TypeKeys.h"

namespace fernwick {

class Actor;
class ActorWorldPoints;
class AnimatorModule;
class Food;
class HeadIKModule;
class LocomotionAnimatorModule;
class PickupHoldModule;
class SharkFeedPoint;
class VoicelineModule;

/// The guest goes to the feeding spot before the tank's hatch, takes a piece of meat out, wakes the hatch and lets
/// the meat go through it into the water, then rubs its hands a while as it watches the shark come for it.
class ActorSharkFeedState final : public StateBase {
public:
    static void Describe(Schema<ActorSharkFeedState>& schema);

    ActorStates StateID() const override { return ActorStates::SharkFeed; }
    bool UseStepByStep() const override { return true; }
    /// The meat of the last feeding, if it had any.
    Ref<Food> Meat() const { return _meat; }

private:
    void Inject(Container& services) override;
    void OnInitializeState() override {}
    void OnStartState() override;
    void OnUpdateState(float) override {}
    void OnEndState() override;
    void OnDestroyState() override {}
    Routine StepByStep() override;
    Routine DelayedDropMeat();

    Ref<SceneObject> _meatSpot;  ///< The hand that holds the meat.
    PickupTypes _holdType;

    Ref<Actor> _actor;
    Ref<PickupHoldModule> _pickupHoldModule;
    Ref<LocomotionAnimatorModule> _locomotionAnimator;
    Ref<AnimatorModule> _animatorModule;
    Ref<HeadIKModule> _headIKModule;  ///< Optional.
    Ref<ActorWorldPoints> _worldPoints;
    Ref<VoicelineModule> _voicelineModule;  ///< Optional.

    Ref<SharkFeedPoint> _feedPoint;
    Ref<Food> _meat;
    RoutineHandle _dropMeatCor;
};

}  // namespace fernwick
