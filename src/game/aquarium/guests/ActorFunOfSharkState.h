#pragma once

#include "game/guests/idle/IdleStateBase.h"

namespace fernwick {

class ActorWorldPoints;
class AnimatorModule;
class HeadIKModule;
class LocomotionAnimatorModule;
class Shark;
class VoicelineModule;

/// The guest goes up to the tank's glass, keeping an eye on the shark, and makes fun of it once, twice or three
/// times: waggling its bottom at it, pointing and laughing, or with its thumbs in its ears and its tongue out.
class ActorFunOfSharkState final : public IdleStateBase {
public:
    static void Describe(Schema<ActorFunOfSharkState>& schema) { schema.Extends<IdleStateBase>(); }

    ActorStates StateID() const override { return ActorStates::FunOfShark; }
    bool UseStepByStep() const override { return true; }
    /// How many times it made fun of the shark in its last visit.
    int Performances() const { return _performances; }

private:
    void Inject(Container& services) override;
    void OnInitializeState() override;
    void OnStartState() override;
    Routine StepByStep() override;
    void OnEndState() override;

    Ref<LocomotionAnimatorModule> _locomotionAnimator;
    Ref<AnimatorModule> _animatorModule;
    Ref<HeadIKModule> _headIKModule;  ///< Optional.
    Ref<ActorWorldPoints> _worldPoints;
    Ref<VoicelineModule> _voicelineModule;  ///< Optional.
    Ref<Shark> _shark;                      ///< Optional: with none it looks at nothing in particular.
    int _performances = 0;
};

}  // namespace fernwick
