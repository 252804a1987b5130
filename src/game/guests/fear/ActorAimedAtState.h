#pragma once

#include "game/actors/states/StateBase.h"

namespace fernwick {

class Actor;
class AnimatorModule;
class AttentionModule;
class EyeTargets;
class HeadIKModule;
class IPersonalityReaction;
class LocomotionAnimatorModule;
class PickupHoldModule;
class VoicelineModule;

/// A guest with a gun held on it drops what it has, stops and stares at the player with its hands up or cowering.
/// It stays so while the player watches; once it has stood there a while and the player looks away, it reacts by
/// its character.
class ActorAimedAtState final : public StateBase {
public:
    static void Describe(Schema<ActorAimedAtState>& schema);

    ActorStates StateID() const override { return ActorStates::AimedAt; }
    bool UseStepByStep() const override { return true; }

    void TriggerReaction();

private:
    void Inject(Container& services) override;
    void OnInitializeState() override;
    void OnStartState() override;
    Routine StepByStep() override;
    void OnUpdateState(float deltaTime) override;
    void OnEndState() override;

    std::vector<std::string> _aimedAtAnimationsStanding;  ///< Animator states; one is picked.
    std::vector<std::string> _aimedAtAnimationsSitting;   ///< On the upper body of a seated guest.
    float _crossfade = 0.3f;                              ///< Seconds.
    float _stateDuration = 3;                             ///< Seconds before it may react.
    bool _reactRegardlessOfPlayer = false;                ///< Reacts then even while watched.
    bool _playAimedVoiceline = true;
    float _lookAwayDotThreshold = 0.3f;  ///< Below this the player's eye is taken to be off the guest.
    float _bodyWeightDuringAim = 0.25f;  ///< Of the head's turn; below 0 the usual.

    Ref<Actor> _actor;
    Ref<LocomotionAnimatorModule> _locomotion;
    Ref<AnimatorModule> _animatorModule;
    Ref<PickupHoldModule> _pickupHoldModule;
    Ref<HeadIKModule> _headIKModule;
    Ref<IPersonalityReaction> _personalityReaction;
    Ref<AttentionModule> _attentionModule;
    Ref<EyeTargets> _eyeTargets;
    Ref<VoicelineModule> _voicelineModule;

    Ref<SceneObject> _playerCamera;
    float _timeInState = 0;
    bool _reactionFired = false;
};

}  // namespace fernwick
