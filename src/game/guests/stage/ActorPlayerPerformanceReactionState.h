#pragma once

#include "game/club/performance/PerformanceType.h"
#include "game/core/enums/TypeKeys.h"
#include "game/guests/idle/IdleStateBase.h"

namespace fernwick {

class ActorWorldPoints;
class AnimatorModule;
class EmojiModule;
class FightCreator;
class GrabHistory;
class HeadIKModule;
class LocomotionAnimatorModule;
class Pickup;
class PickupHoldModule;
class PlayerPerformanceReactionLogic;
class VoicelineModule;

/// A guest called to the stage's audience: it takes a place before the stage and answers what the player does there.
/// It claps or cheers at a good act and boos a bad one, now and then throwing something at the player instead, and
/// from the first boo on throws again every few seconds while the acts stay bad; it waves its hands along with a
/// player who waves, and idles between acts. A reaction already playing is not cut short: a new act is only
/// remembered, and a hand wave is never interrupted.
class ActorPlayerPerformanceReactionState final : public IdleStateBase {
public:
    static void Describe(Schema<ActorPlayerPerformanceReactionState>& schema);

    ActorStates StateID() const override { return ActorStates::PlayerPerformanceReaction; }
    bool UseStepByStep() const override { return true; }

    bool IsPreviousStateSit() const { return isPreviousStateSit; }
    float FanAnimationDuration() const { return fanAnimationDuration; }
    void ResetFanAnimationDuration() { fanAnimationDuration = 0; }
    bool IsOnSpot() const { return isOnSpot; }
    PerformanceType LastPerformanceType() const { return lastPerformanceType; }
    bool IsThrowing() const { return bool(_throwSequence); }

    void OnPlayerPerformed(PerformanceType type);

private:
    void Inject(Container& services) override;
    void OnInitializeState() override;
    void OnStartState() override;
    Routine StepByStep() override;
    void OnUpdateState(float deltaTime) override;
    void OnEndState() override;

    void OnAnimationEvent(const std::string& eventName);
    Routine DelayedReaction(PerformanceType type);
    void React(PerformanceType type);
    void PlayShaming(bool fullBody);
    void PlayFan(int state, float crossfade = 0.5f);
    void AddRandomHold();
    Routine PeriodicThrowLoop();
    Routine ThrowSequence(bool playShamingAfter);
    Routine IdleAnimationLoop();
    void LookAtPlayer();
    bool IsStillBooing() const;

    Ref<SceneObject> _objectPoint;
    std::vector<PickupTypes> _throwObjectTypes;
    float _throwOnShameProbability = 0.3f;
    float _periodicThrowIntervalMin = 4;
    float _periodicThrowIntervalMax = 7;
    float _flightTime = 0.8f;
    LayerMask _playerLayerMask;
    float _hitDamage = 0.5f;
    float _breakForce = 4;
    float _breakExplosionRadius = 0.5f;
    float _maxSimulationTime = 2;
    std::vector<std::string> _idleAnimations;
    Vec2 _idleIntervalLimits{3, 7};
    float arriveRadius = 1;  ///< Metres across the floor from its place within which it counts as there.

    Ref<PlayerPerformanceReactionLogic> _performanceLogic;
    Ref<FightCreator> _fightCreator;
    Ref<PickupHoldModule> _pickupHoldModule;
    Ref<LocomotionAnimatorModule> _locomotionAnimator;
    Ref<AnimatorModule> _animatorModule;
    Ref<ActorWorldPoints> _worldPoints;
    Ref<HeadIKModule> _headIKModule;
    Ref<GrabHistory> _grabHistory;
    Ref<VoicelineModule> _voicelineModule;
    Ref<EmojiModule> _emojiModule;

    bool isOnSpot = false;
    Ref<SceneObject> _assignedSpot;
    float fanAnimationDuration = 0;
    PerformanceType lastPerformanceType = PerformanceType::Default;
    PerformanceType _pendingType = PerformanceType::Default;  ///< The act that the delayed reaction will answer.
    bool isPreviousStateSit = false;
    bool wasAnimated = false;
    Ref<Pickup> _holdPickup;
    bool _hasShamedOnce = false;
    bool _throwReleased = false;
    Ref<SceneObject> _playerCamera;
    RoutineHandle _throwSequence;
    RoutineHandle _periodicThrow;
    RoutineHandle _idleLoop;
    RoutineHandle _delayedReaction;
};

}  // namespace fernwick
