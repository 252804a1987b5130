#pragma once

#include "game/actors/states/StateBase.h"

namespace fernwick {

class AnimatorModule;
class AttentionModule;
class EmotionsModule;
class LocomotionAnimatorModule;
class RagdollModule;
class VoicelineModule;

/// A guest lies down on the floor and cries, and keeps at it until something else gets it up. Its body goes slack,
/// held only loosely in one of two sobbing poses, and it looks at nothing.
class ActorLiesCriesState final : public StateBase {
public:
    static void Describe(Schema<ActorLiesCriesState>& schema) { schema.Extends<StateBase>(); }

    ActorStates StateID() const override { return ActorStates::ActorLiesCries; }
    bool IsHighPriority() const override { return true; }

private:
    void Inject(Container& services) override;
    void OnStartState() override;
    void OnEndState() override;

    Ref<AttentionModule> _attentionModule;
    Ref<RagdollModule> _ragdollModule;
    Ref<LocomotionAnimatorModule> _locomotionAnimator;
    Ref<AnimatorModule> _animatorModule;
    Ref<EmotionsModule> _emotionsModule;
    Ref<VoicelineModule> _voicelineModule;
};

}  // namespace fernwick
