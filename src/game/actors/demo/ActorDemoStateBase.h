#pragma once

#include "game/actors/states/StateBase.h"

namespace fernwick {

class AttentionModule;
class RagdollModule;

/// What the standing and walking demonstration states share: the body follows the animation alone, and the actor
/// looks about only while one of them runs.
class ActorDemoStateBase : public StateBase {
public:
    static void Describe(Schema<ActorDemoStateBase>& schema);

    bool UseStepByStep() const override { return _useStepByStep; }

protected:
    void Inject(Container& services) override;
    void OnStartState() override;
    void OnEndState() override;

private:
    bool _useStepByStep = false;  ///< Runs the one-frame step of every state.

    Ref<RagdollModule> _ragdollModule;
    Ref<AttentionModule> _attentionModule;  ///< An actor without one just stands.
};

}  // namespace fernwick
