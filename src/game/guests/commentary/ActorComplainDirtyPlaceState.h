#pragma once

#include "game/actors/states/StateBase.h"

namespace fernwick {

class AnimatorModule;
class AttentionModule;
class EmotionsModule;
class EyeTargets;
class HeadIKModule;
class LocomotionAnimatorModule;
class PickupHoldModule;
class VoicelineModule;

/// An angry guest walks up to the player, stops a little in front, faces the player and complains a few times
/// with a gesture each time, and then gets on with its evening. It follows a player who walks away, but not for
/// ever. What makes it complain, and when, is up to whatever puts it into the guest's activities.
class ActorComplainDirtyPlaceState final : public StateBase {
public:
    static void Describe(Schema<ActorComplainDirtyPlaceState>& schema);

    ActorStates StateID() const override { return ActorStates::ActorComplainDirtyPlace; }
    bool UseStepByStep() const override { return true; }

    /// Puts the point that the guest walks to on its side of the player, `stopDistanceToPlayer` away, on the floor.
    void UpdateApproachTarget();
    /// Starts one gesture and says how long to wait for it.
    float PlayComplainAnimation();
    /// Along the floor, from the guest to the player.
    float DistanceToPlayer() const;
    Ref<SceneObject> ApproachTarget() const { return _approachTarget; }

private:
    void Inject(Container& services) override;
    void OnInitializeState() override;
    void OnStartState() override;
    Routine StepByStep() override;
    void OnUpdateState(float) override;
    void OnEndState() override;
    void FindPlayer();

    std::vector<std::string> _complainAnimations;  ///< Upper-body gestures.
    float _stopDistanceToPlayer = 1.4f;            ///< Metres from the player to the point walked to.
    float _startComplainDistance = 1.8f;           ///< Metres from the player at which the walk ends.
    float _maxApproachDuration = 15;               ///< Seconds, after which it complains from where it is.
    int _complaintsCount = 2;
    Vec2 _pauseBetweenComplaints{0.8f, 1.6f};  ///< Seconds, drawn anew between two complaints.
    float _crossfade = 0.3f;                   ///< Seconds into a gesture.
    float _complaintFallbackDuration = 2;      ///< Seconds of a complaint without a gesture.

    Ref<SceneObject> _approachTarget;
    Ref<LocomotionAnimatorModule> _locomotion;
    Ref<AnimatorModule> _animatorModule;
    Ref<HeadIKModule> _headIKModule;
    Ref<PickupHoldModule> _pickupHoldModule;
    Ref<EmotionsModule> _emotionsModule;
    Ref<AttentionModule> _attentionModule;
    Ref<EyeTargets> _eyeTargets;
    Ref<VoicelineModule> _voicelineModule;

    Ref<SceneObject> _playerTarget;
    bool _isApproaching = false;
    bool _upperBodyLayerEngaged = false;
};

}  // namespace fernwick
