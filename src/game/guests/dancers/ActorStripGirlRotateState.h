#pragma once

#include "game/guests/idle/IdleStateBase.h"

namespace fernwick {

class ActorWorldPoints;
class AnimatorModule;
class HeadIKModule;

/// Balances on the pole for as long as `IsBalancing` is set, and then goes back to her first activity.
class ActorStripGirlRotateState final : public IdleStateBase {
public:
    static void Describe(Schema<ActorStripGirlRotateState>& schema) { schema.Extends<IdleStateBase>(); }

    ActorStates StateID() const override { return ActorStates::StripRotate; }
    bool UseStepByStep() const override { return true; }

    bool IsBalancing() const { return _isBalancing; }
    void SetIsBalancing(bool balancing) { _isBalancing = balancing; }

    Event<> OnStateStarted;
    Event<> OnStateEnded;

private:
    void Inject(Container& services) override;
    void OnStartState() override;
    Routine StepByStep() override;
    void OnUpdateState(float) override {}
    void OnEndState() override;

    Ref<ActorWorldPoints> _worldPoints;
    Ref<AnimatorModule> _animatorModule;
    Ref<HeadIKModule> _headIKModule;
    bool _isBalancing = false;
};

}  // namespace fernwick
