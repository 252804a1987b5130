#pragma once

#include "game/core/enums/TypeKeys.h"
#include "game/guests/idle/IdleStateBase.h"

namespace fernwick {

class ActorPersonality;
class ActorWorldPoints;
class AnimatorModule;
class FightCreator;
class FollowScript;
class HeadIKModule;
class LocomotionAnimatorModule;
class PickupHoldModule;
class PickupPooling;
class SittingModule;
class VoicelineModule;

/// A guest caught in the gas: it drops what it holds, gets up if it sat, and chokes with streaming eyes for ten
/// seconds or so; then a coward runs off, a brave one goes for the player, and one in between does either.
class ActorGassReactionState final : public IdleStateBase {
public:
    static void Describe(Schema<ActorGassReactionState>& schema);

    ActorStates StateID() const override { return ActorStates::GassReaction; }
    bool IsHighPriority() const override { return true; }
    bool UseStepByStep() const override { return true; }

private:
    void Inject(Container& services) override;
    /// It has no idle point of its own: choking is done where the gas found it, and home is wherever it was.
    void OnInitializeState() override {}
    void OnStartState() override;
    Routine StepByStep() override;
    void OnEndState() override;
    void SetFollowersActive(bool active) const;
    void PutEyesOn();
    void TakeEyesOff();
    void ActAfterChoking();

    Ref<FollowScript> leftFollowEye;
    Ref<FollowScript> rightFollowEye;
    Ref<SceneObject> leftEyePoint;
    Ref<SceneObject> rightEyePoint;
    PickupTypes pickupType;           ///< The pooled eyes.
    float _crossfadeDuration = 0.5f;  ///< Seconds.
    float _duration = 10;             ///< Seconds of choking, give or take a fifth.

    Ref<PickupHoldModule> _pickupHoldModule;
    Ref<LocomotionAnimatorModule> _locomotionAnimator;
    Ref<ActorWorldPoints> _worldPoints;
    Ref<AnimatorModule> _animatorModule;
    Ref<HeadIKModule> _headIKModule;
    Ref<ActorPersonality> _actorPersonality;
    Ref<FightCreator> _fightCreator;
    Ref<PickupPooling> _pickupPooling;
    Ref<SittingModule> _sittingModule;
    Ref<VoicelineModule> _voicelineModule;

    Ref<SceneObject> leftGyphnoEye;
    Ref<SceneObject> rightGyphnoEye;
};

}  // namespace fernwick
