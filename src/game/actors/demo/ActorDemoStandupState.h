#pragma once

#include "game/actors/states/StateBase.h"

namespace fernwick {

class AnimatorModule;
class EmotionsModule;
class RagdollModule;

/// A demonstration actor getting up after a fall, face down or face up as it lies, and then standing idle.
class ActorDemoStandupState final : public StateBase {
public:
    static void Describe(Schema<ActorDemoStandupState>& schema);

    ActorStates StateID() const override { return ActorStates::Standup; }
    bool UseStepByStep() const override { return _useStepByStep; }

private:
    void Inject(Container& services) override;
    void OnStartState() override { LookSad(); }
    void LookSad();
    Routine StepByStep() override;

    float _standupAnimDuration = 2;  ///< Seconds from lying to standing.
    float _sadEmotionDuration = 5;   ///< Seconds of the sad face.
    bool _useStepByStep = true;      ///< Without it the actor stays down.

    Ref<AnimatorModule> _animatorModule;
    Ref<RagdollModule> _ragdollModule;
    Ref<EmotionsModule> _emotionsModule;  ///< An actor without a face just gets up.
};

}  // namespace fernwick
