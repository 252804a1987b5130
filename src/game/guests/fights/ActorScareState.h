#pragma once

#include "game/actors/states/StateBase.h"

namespace fernwick {

class VoicelineModule;
class Actor;
class AnimatorModule;
class AttentionModule;
class EyeTargets;
class HeadIKModule;
class IPersonalityReaction;
class LocomotionAnimatorModule;
class PickupHoldModule;

/// A guest just hit or frightened by the player: it drops what it holds, turns to the player if need be, flinches,
/// and then goes back to what it did, or on by its character.
class ActorScareState final : public StateBase {
public:
    static void Describe(Schema<ActorScareState>& schema);

    ActorStates StateID() const override { return ActorStates::ActorScare; }
    bool UseStepByStep() const override { return true; }

private:
    void Inject(Container& services) override;
    void OnInitializeState() override;
    void OnStartState() override;
    Routine StepByStep() override;
    void OnEndState() override;

    std::vector<std::string> _hitReactAnimationsSitting;   ///< Animator states of the seated flinches.
    std::vector<std::string> _hitReactAnimationsStanding;  ///< And of the standing ones.
    float _turnThresholdAngle = 45;                        ///< Degrees off its forward beyond which it turns first.
    float _bodyWeightDuringReact = 1;                      ///< Of the head's turn; below 0 the usual.
    float _hitReactCrossfade = 0.5f;                       ///< Seconds into and out of a flinch.

    Ref<Actor> _actor;
    Ref<AnimatorModule> _animatorModule;
    Ref<LocomotionAnimatorModule> _locomotion;
    Ref<HeadIKModule> _headIKModule;
    Ref<PickupHoldModule> _pickupHoldModule;
    Ref<AttentionModule> _attentionModule;
    Ref<IPersonalityReaction> _personalityReaction;
    Ref<EyeTargets> _eyeTargets;
    Ref<VoicelineModule> _voicelineModule;
    Ref<SceneObject> _playerTarget;
};

}  // namespace fernwick
