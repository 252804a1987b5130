#pragma once

#include "engine/scene/tweens/Tween.h"
#include "game/actors/states/StateBase.h"

namespace fernwick {

class Actor;
class AnimatorModule;
class AttentionModule;
class EmotionsModule;
class IPersonalityReaction;
class RagdollModule;

/// A knocked-out guest gets up, from its front or its back as it lies, and then reacts by its character.
class ActorStandupState final : public StateBase {
public:
    static void Describe(Schema<ActorStandupState>& schema);

    ActorStates StateID() const override { return ActorStates::Standup; }
    bool IsHighPriority() const override { return true; }
    bool UseStepByStep() const override { return true; }

private:
    void Inject(Container& services) override;
    void OnStartState() override;
    Routine StepByStep() override;
    void OnEndState() override;
    void GetUpOnTheGround(bool faceDown);

    float _standupAnimDuration = 1.5f;  ///< Seconds of the get-up clips.

    Ref<Actor> _actor;
    Ref<AnimatorModule> _animatorModule;
    Ref<AttentionModule> _attentionModule;
    Ref<RagdollModule> _ragdollModule;
    Ref<EmotionsModule> _emotionsModule;
    Ref<IPersonalityReaction> _personalityReaction;
    Tween _glideToGround;
};

}  // namespace fernwick
