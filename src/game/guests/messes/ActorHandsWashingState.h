#pragma once

#include "game/actors/states/StateBase.h"

namespace fernwick {

class Actor;
class ActorWorldPoints;
class AnimatorModule;
class HandsWashingPoint;
class HeadIKModule;
class LocomotionAnimatorModule;

/// Walks to a free basin, turns its tap on and washes its hands for two or three rounds of the washing clip.
class ActorHandsWashingState final : public StateBase {
public:
    static void Describe(Schema<ActorHandsWashingState>& schema);

    ActorStates StateID() const override { return ActorStates::HandsWashing; }
    bool UseStepByStep() const override { return true; }
    /// The basin of the last run, if any.
    const Ref<HandsWashingPoint>& Sink() const { return _handsWashingPoint; }

private:
    void Inject(Container& services) override;
    void OnInitializeState() override {}
    void OnStartState() override;
    void OnUpdateState(float) override {}
    void OnEndState() override;
    void OnDestroyState() override {}
    Routine StepByStep() override;

    Ref<Actor> _actorKorral;
    Ref<LocomotionAnimatorModule> _locomotionAnimator;
    Ref<ActorWorldPoints> _worldPoints;
    Ref<AnimatorModule> _animatorModule;
    Ref<HeadIKModule> _headIKModule;  ///< Optional.
    Ref<HandsWashingPoint> _handsWashingPoint;
};

}  // namespace fernwick
