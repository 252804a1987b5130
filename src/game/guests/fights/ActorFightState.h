#pragma once

#include "game/actors/body/health/IFightState.h"
#include "game/actors/states/StateBase.h"
#include "game/core/enums/TypeKeys.h"
#include "game/player/damage/HitParam.h"

namespace fernwick {

class Actor;
class AnimatorModule;
class AttentionModule;
class BodyReferencesModule;
class DistanceCheckAgent;
class EmotionsModule;
class EventCollector;
class FightCreator;
class HeadIKModule;
class LocomotionAnimatorModule;
class MinigameActivityService;
class SittingModule;
class VoicelineModule;

/// The attack shared by the fight and the shot: punches and kicks that a guest picks from.
struct ActorFightAttackPools {
    static std::span<const int> HandAttacks();
    static std::span<const int> LegAttacks();
};

/// A guest chases its target with a boxer's sidestep, stops within arm's reach, squares up and punches or kicks.
/// A blow lands when the clip says "Attack" and the target is still in reach. The fight lasts a while from the first
/// time it faces its target in reach, and longer for each blow it takes itself; a guest that never gets there gives
/// up. A player out of reach, or hiding in the janitor's room, gets things thrown at instead.
class ActorFightState final : public StateBase, public IFightState, public IFightTargetProvider {
public:
    static void Describe(Schema<ActorFightState>& schema);

    /// With the clip of each attack that is started, for whatever shows the blow.
    Event<int> OnStartAttackAnimation;

    ActorStates StateID() const override { return ActorStates::ActorFight; }
    bool IsHighPriority() const override { return true; }
    bool UseStepByStep() const override { return true; }

    void UpdateFightTarget(Ref<fernwick::FightTarget> fightTarget) override;
    Ref<fernwick::FightTarget> FightTarget() const override { return _fightTarget; }
    Vec3 GetConeOrigin() const;

private:
    void Inject(Container& services) override;
    void OnInitializeState() override;
    void OnStartState() override;
    Routine StepByStep() override;
    void OnUpdateState(float deltaTime) override;
    void OnEndState() override;
    void OnAttack(const std::string& eventName);
    void OnActorHit(const HitParam& hit);
    void OnMinigameActivityChanged(bool active);
    void ListenToHits(bool listen);
    bool TimerRunOut() const { return _timerStarted && _currentFightDuration <= 0; }
    bool IsAgainstPlayer() const;
    float ReachDistance() const;
    float FacingValue() const;
    /// Hands the target to the throw, if there is one; false when there is not.
    bool ChangeToThrow();
    void BeginWalk();
    Routine VoiceLines();

    float _distanceToPlayer = 0.8f;                ///< Metres short of the target's head that it stops.
    float _actorVelocityForAttackLessThan = 0.5f;  ///< Metres a second it must have slowed to before it measures.
    float _vectorFromPlayerLerpSpeed = 4;          ///< How fast the side it comes from follows the target.
    float _attackDistanceToPlayer = 1;             ///< Reach, metres on the ground to the head.
    float _attackDotToPlayer = 0.5f;               ///< How squarely it must face the head, in metres along its forward.
    Vec2 _attackPeriod{0, 1};                      ///< Seconds of pause before each attack.
    float _verticalDistanceUp = 1.5f;              ///< Highest head above its feet that a blow reaches.
    float _verticalDistanceDown = 0.5f;            ///< Lowest head of a standing target.
    float _groundTargetHeadThreshold = 0.5f;       ///< Below this the target is down, and gets kicked.
    float _fightDuration = 10;                     ///< Seconds, from the first time it faces the target in reach.
    float _maxFightDurationWithoutAttack = 30;     ///< Seconds it tries to get there at all.
    float _coneOriginOffset = 0;                   ///< Metres behind its feet that reach is measured from.
    float _kickRatio = 0.5f;                       ///< Chance of a kick at a standing target.
    float _hitDamage = 10;
    AreaZoneType _janitorRoomZone;

    Ref<Actor> _actor;
    Ref<AttentionModule> _attentionModule;
    Ref<LocomotionAnimatorModule> _locomotion;
    Ref<SittingModule> _sittingModule;
    Ref<AnimatorModule> _animatorModule;
    Ref<BodyReferencesModule> _references;
    Ref<FightCreator> _fightCreator;
    Ref<MinigameActivityService> _minigameActivity;
    Ref<EventCollector> _eventCollector;
    Ref<EmotionsModule> _emotionsModule;
    Ref<HeadIKModule> _headIKModule;
    Ref<VoicelineModule> _voicelineModule;

    Ref<fernwick::FightTarget> _fightTarget;
    Ref<SceneObject> _target;
    Ref<DistanceCheckAgent> _playerAgent;
    Vec3 _vectorFromPlayer{0, 0, 0};
    bool _timerStarted = false;
    float _currentFightDuration = 0;
    float _currentFallbackTimer = 0;
    RoutineHandle _voiceLineCor;
};

}  // namespace fernwick
