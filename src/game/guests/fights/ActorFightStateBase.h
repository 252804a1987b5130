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

/// The attack shared by the fight and the shot: punches and kicks that a guest picks from.
struct ActorFightAttackPools {
    static std::span<const int> HandAttacks();
    static std::span<const int> LegAttacks();
};

/// What a guest's fights have in common, with fists or with a gun: it closes in on its target's head with a boxer's
/// sidestep, measures reach and facing from its feet, and lands a blow when the clip says "Attack" and the target is
/// still in reach. The fight lasts a while from the first time it faces its target, and longer for each blow it
/// takes itself; a guest that never gets there gives up.
class ActorFightStateBase : public StateBase, public IFightState, public IFightTargetProvider {
public:
    static void Describe(Schema<ActorFightStateBase>& schema);

    bool IsHighPriority() const override { return true; }
    bool UseStepByStep() const override { return true; }

    void UpdateFightTarget(Ref<fernwick::FightTarget> fightTarget) override;
    Ref<fernwick::FightTarget> FightTarget() const override { return _fightTarget; }
    Vec3 GetConeOrigin() const;

protected:
    explicit ActorFightStateBase(float hitDamage) : _hitDamage(hitDamage) {}

    void Inject(Container& services) override;
    void OnInitializeState() override;
    /// Listens to the games and its hits, locks onto the target, looks angry and tells the club.
    void BeginFight();
    /// Lands a blow at each "Attack" of its clips from now on.
    void ListenToAttacks();
    /// Undoes all of `BeginFight`, and stops the walk.
    void EndFight();

    bool TimerRunOut() const { return _timerStarted && _currentFightDuration <= 0; }
    bool TargetGone() const;
    bool IsAgainstPlayer() const;
    /// The player hides in the janitor's room from this guest.
    bool PlayerHidesInJanitorRoom() const;
    /// Metres on the ground from its cone origin to the target's head.
    float ReachDistance() const;
    /// Not normalised: a target very close in front counts as less squarely faced.
    float FacingValue() const;
    /// Hands the target to the throw, if there is one; false when there is not.
    bool ChangeToThrow();
    void BeginWalk();
    /// Gets up if it sits, then sets off towards its target in the stance `pose`, blows listened to and its side
    /// taken; `ready` stays false when the target has gone or the state has been left meanwhile.
    Routine SquareUp(int pose, bool& ready);
    /// Starts the fight's timer once it faces its target.
    void StartTimerOnce();
    /// Counts the fight down, or its tries to get there; false once it has given up and gone back to its routine.
    bool CountDown(float deltaTime);
    /// Moves the point that it walks to so that it stands `keep` metres short of the head, on its own side.
    void PlaceApproachPoint(float keep);
    /// Stops and starts a punch or a kick, or one of `groundAttacks` at a target that is down; the clip and its
    /// length in seconds.
    std::pair<int, float> StartBlow(std::span<const int> groundAttacks);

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
    float _hitDamage;                              ///< Of a blow.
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

    Ref<fernwick::FightTarget> _fightTarget;
    Ref<SceneObject> _target;
    Ref<DistanceCheckAgent> _playerAgent;
    Vec3 _vectorFromPlayer{0, 0, 0};
    bool _timerStarted = false;
    float _currentFightDuration = 0;
    float _currentFallbackTimer = 0;

private:
    void OnAttack(const std::string& eventName);
    void OnActorHit(const HitParam& hit);
    void OnMinigameActivityChanged(bool active);
    void ListenToHits(bool listen);
};

}  // namespace fernwick
