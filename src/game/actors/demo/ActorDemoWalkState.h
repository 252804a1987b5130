#pragma once

#include "game/actors/states/StateBase.h"

namespace fernwick {

class AttentionModule;
class RagdollModule;

/// A demonstration actor on the move: as when standing, its body follows the animation alone.
class ActorDemoWalkState final : public StateBase {
public:
    static void Describe(Schema<ActorDemoWalkState>& schema);

    ActorStates StateID() const override { return ActorStates::Walk; }
    bool UseStepByStep() const override { return _useStepByStep; }

private:
    void Inject(Container& services) override;
    void OnStartState() override;
    void OnEndState() override;

    bool _useStepByStep = false;  ///< Runs the one-frame step of every state.

    Ref<RagdollModule> _ragdollModule;
    Ref<AttentionModule> _attentionModule;  ///< It looks about only here; an actor without one just stands.
};

}  // namespace fernwick
