#pragma once

#include <string>
#include <vector>

#include "game/guests/idle/IdleStateBase.h"

namespace fernwick {

class ActorsContainer;
class ActorWorldPoints;
class AnimatorModule;
class EyeTarget;
class LocomotionAnimatorModule;
class VoicelineModule;

/// A dancer calls somebody over to dance: mostly the player, when in front of her, or else the nearest guest who is
/// not a dancer herself. She turns to them, waves them over with a line of invitation, and goes on.
class ActorBeckonState final : public IdleStateBase {
public:
    static void Describe(Schema<ActorBeckonState>& schema);

    ActorStates StateID() const override { return ActorStates::BeckonState; }
    bool UseStepByStep() const override { return true; }

    /// Whom she turned to last.
    Ref<EyeTarget> Beckoned() const { return _beckoned; }

private:
    void Inject(Container& services) override;
    void OnInitializeState() override;
    void OnStartState() override;
    Routine StepByStep() override;
    void OnUpdateState(float) override {}
    void OnEndState() override;

    Ref<EyeTarget> ChooseWhom() const;

    std::vector<std::string> _animations;  ///< The waves, on the upper body.

    Ref<LocomotionAnimatorModule> _locomotionAnimator;
    Ref<AnimatorModule> _animatorModule;
    Ref<ActorsContainer> _actorsContainer;
    Ref<VoicelineModule> _voicelineModule;
    Ref<ActorWorldPoints> _worldPoints;
    Ref<EyeTarget> _cameraTarget;
    Ref<EyeTarget> _beckoned;
};

}  // namespace fernwick
