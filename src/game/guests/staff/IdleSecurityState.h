#pragma once

#include "game/guests/idle/IdleStateBase.h"

namespace fernwick {

class ActorWorldPoints;
class AnimatorModule;
class EmotionsModule;
class HeadIKModule;

/// The guard at its post: stands guard, then stands guard again, scratches its back or taps its pipe, and goes on to
/// its next activity.
class IdleSecurityState final : public IdleStateBase {
public:
    static void Describe(Schema<IdleSecurityState>& schema) { schema.Extends<IdleStateBase>(); }

    ActorStates StateID() const override { return ActorStates::IdleSecurity; }
    bool UseStepByStep() const override { return true; }

private:
    void Inject(Container& services) override;
    void OnInitializeState() override;
    void OnStartState() override;
    Routine StepByStep() override;
    void OnEndState() override;

    Ref<AnimatorModule> _animatorModule;
    Ref<HeadIKModule> _headIKModule;
    Ref<ActorWorldPoints> _worldPoints;
    Ref<EmotionsModule> _emotionsModule;
};

}  // namespace fernwick
