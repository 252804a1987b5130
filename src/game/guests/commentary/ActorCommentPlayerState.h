#pragma once

#include "game/actors/states/StateBase.h"

namespace fernwick {

class Actor;
class AnimatorModule;
class AttentionModule;
class EyeTargets;
class HeadIKModule;
class LocomotionAnimatorModule;
class PickupHoldModule;
class PersonalityReactionModule;
class VoicelineModule;

/// A guest passes a remark on the player: it puts away what it holds, turns to the player when it stands far
/// off-axis, says something rude with a gesture while its eyes stay on the player, and goes back to what it was
/// doing as if it had never stopped.
class ActorCommentPlayerState final : public StateBase {
public:
    static void Describe(Schema<ActorCommentPlayerState>& schema);

    ActorStates StateID() const override { return ActorStates::ActorCommentPlayer; }
    bool CanEnter() const override { return true; }
    bool IsHighPriority() const override { return false; }
    bool UseStepByStep() const override { return true; }

private:
    void Inject(Container& services) override;
    void OnInitializeState() override;
    void OnStartState() override;
    Routine StepByStep() override;
    void OnEndState() override;
    void FindPlayer();

    std::vector<std::string> _commentAnimsSitting;   ///< Upper-body gestures of a seated guest.
    std::vector<std::string> _commentAnimsStanding;  ///< And of a standing one.
    float _turnThresholdAngle = 45;                  ///< Degrees off its forward from which a standing guest turns.
    float _bodyWeightStanding = 1;                   ///< Of the head's look while commenting; below 0 the usual.
    float _bodyWeightSitting = 0;
    float _crossfade = 0.3f;               ///< Seconds into a gesture.
    float _soundOnlyFallbackDuration = 2;  ///< Seconds of a remark without a gesture whose length is unknown.

    Ref<Actor> _actor;
    Ref<AnimatorModule> _animatorModule;
    Ref<LocomotionAnimatorModule> _locomotion;
    Ref<HeadIKModule> _headIKModule;
    Ref<PickupHoldModule> _pickupHoldModule;
    Ref<PersonalityReactionModule> _personalityReaction;
    Ref<AttentionModule> _attentionModule;
    Ref<EyeTargets> _eyeTargets;
    Ref<VoicelineModule> _voicelineModule;

    Ref<SceneObject> _playerTarget;
    int _preCommentStateId = -1;
    bool _upperBodyLayerEngaged = false;
    bool _remarkWithoutGesture = false;
};

}  // namespace fernwick
