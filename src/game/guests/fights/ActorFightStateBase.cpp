/*
 * Supplies the parts of a fight that derived states build their step routines from: opening and
 * closing it, the walk, the measuring, the clocks and the landing of blows. BeginFight and
 * EndFight bracket a fight, and SquareUp between them starts the walk and the listening for blows.
 * From then on PlaceApproachPoint moves the point that is walked to, while StartBlow plays a clip
 * whose event comes back to OnAttack, where the damage is dealt. The measuring methods read the
 * target's head without a check, so TargetGone has to be asked before them.
 */
#include "game/guests/fights/ActorFightStateBase.h"

#include "engine/base/Random.h"
#include "engine/scene/Time.h"
#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/body/health/FightTarget.h"
#include "game/actors/face/attention/AttentionModule.h"
#include "game/actors/face/expressions/EmotionsModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/ik/HeadIKModule.h"
#include "game/actors/locomotion/LocomotionAnimatorModule.h"
#include "game/actors/references/BodyReferencesModule.h"
#include "game/actors/references/RagdollHitReciever.h"
#include "game/actors/sitting/SittingModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/guests/events/EventCollector.h"
#include "game/guests/fights/FightCreator.h"
#include "game/progress/activity/MinigameActivityService.h"
#include "game/spatial/distance/DistanceCheckAgent.h"

namespace fernwick {

namespace {
using States = ActorAnimatorFields::States;
// Animator layer that carries the stance at weight 1 and is dropped to 0 while a blow plays.
constexpr int UpperBody = 1;
constexpr int HandAttackList[] = {States::ATTACK_OVERHEAD_R, States::ATTACK_APPERCOT, States::ATTACK_ARM_RIGHT_LEFT};
constexpr int LegAttackList[] = {States::ATTACK_LOY_KICK_R, States::ATTACK_HIGH_KICK_R, States::ATTACK_LEG_AROUND};
}  // namespace

// The spans point at constants that live as long as the program, so callers may keep them.
std::span<const int> ActorFightAttackPools::HandAttacks() { return HandAttackList; }
std::span<const int> ActorFightAttackPools::LegAttacks() { return LegAttackList; }

void ActorFightStateBase::Describe(Schema<ActorFightStateBase>& schema) {
    schema.Extends<StateBase>()
        .Field("distanceToPlayer", &ActorFightStateBase::_distanceToPlayer)
        .Field("actorVelocityForAttackLessThan", &ActorFightStateBase::_actorVelocityForAttackLessThan)
        .Field("vectorFromPlayerLerpSpeed", &ActorFightStateBase::_vectorFromPlayerLerpSpeed)
        .Field("attackDistanceToPlayer", &ActorFightStateBase::_attackDistanceToPlayer)
        .Field("attackDotToPlayer", &ActorFightStateBase::_attackDotToPlayer)
        .Field("attackPeriod", &ActorFightStateBase::_attackPeriod)
        .Field("verticalDistanceUp", &ActorFightStateBase::_verticalDistanceUp)
        .Field("verticalDistanceDown", &ActorFightStateBase::_verticalDistanceDown)
        .Field("groundTargetHeadThreshold", &ActorFightStateBase::_groundTargetHeadThreshold)
        .Field("fightDuration", &ActorFightStateBase::_fightDuration)
        .Field("maxFightDurationWithoutAttack", &ActorFightStateBase::_maxFightDurationWithoutAttack)
        .Field("coneOriginOffset", &ActorFightStateBase::_coneOriginOffset)
        .Field("kickRatio", &ActorFightStateBase::_kickRatio)
        .Field("janitorRoomZone", &ActorFightStateBase::_janitorRoomZone);
}

void ActorFightStateBase::Inject(Container& services) {
    // These five are used without a null check later on; the ones resolved below may be null and
    // are tested at each use.
    services.Fill(_actor, _attentionModule, _locomotion, _animatorModule, _references);
    // A guest outside the club, as in a test of its routine, fights without them.
    _fightCreator = services.TryResolve<FightCreator>();
    _minigameActivity = services.TryResolve<MinigameActivityService>();
    _sittingModule = services.TryResolve<SittingModule>();
    _eventCollector = services.TryResolve<EventCollector>();
    _emotionsModule = services.TryResolve<EmotionsModule>();
    _headIKModule = services.TryResolve<HeadIKModule>();
}

void ActorFightStateBase::OnInitializeState() {
    // A second call keeps the point and the agent made by the first.
    if (_target) return;
    _target = &SceneObject::Create("FightTarget", &Owner());
    _playerAgent = DistanceCheckAgent::OfPlayer();
}

void ActorFightStateBase::UpdateFightTarget(Ref<fernwick::FightTarget> fightTarget) {
    _fightTarget = fightTarget;
    // Clearing the target leaves the gaze as it was; EndFight is what unlocks it.
    if (_fightTarget) _attentionModule->LockTarget(_fightTarget->EyeTarget());
}

// With an offset of 0.3, a head 0.8 m in front of the root measures 1.1 m away. With the default
// of 0 the origin is the root itself.
Vec3 ActorFightStateBase::GetConeOrigin() const {
    const SceneObject& root = _animatorModule->Root();
    return root.Position() - root.Forward() * _coneOriginOffset;
}

// A target can still be there while its head is not, and every measurement here needs the head.
bool ActorFightStateBase::TargetGone() const { return !_fightTarget || !_fightTarget->Head(); }

bool ActorFightStateBase::IsAgainstPlayer() const {
    // With no fight creator the answer is false, so neither a minigame nor the janitor's room
    // affects such a fight.
    return _fightTarget && _fightCreator && _fightTarget == _fightCreator->PlayerFightTarget();
}

bool ActorFightStateBase::PlayerHidesInJanitorRoom() const {
    return _playerAgent && _janitorRoomZone && _playerAgent->IsInArea(_janitorRoomZone) && IsAgainstPlayer();
}

float ActorFightStateBase::ReachDistance() const {
    return Length(Flat(_fightTarget->Head()->Position() - GetConeOrigin()));
}

float ActorFightStateBase::FacingValue() const {
    // The result is in metres along the forward: a head 0.8 m ahead and 0.3 m to the side gives
    // 0.8, whatever the sideways part.
    return Dot(Flat(_fightTarget->Head()->Position() - GetConeOrigin()), _animatorModule->Root().Forward());
}

bool ActorFightStateBase::ChangeToThrow() {
    const Ref<StateBase> throwState = StateMachine()->GetStateById(static_cast<int>(ActorStates::Throw));
    // The cast also yields null when there is no throw state at all, so one test covers both
    // cases.
    auto* fight = dynamic_cast<IFightState*>(throwState.Get());
    if (!fight) return false;
    // The target goes over before the change of state, so that the throw has it from its start.
    fight->UpdateFightTarget(_fightTarget);
    StateMachine()->ChangeState(*throwState);
    return true;
}

void ActorFightStateBase::BeginWalk() {
    // Called once for each walk, not each frame: the walk is given the object itself, and
    // PlaceApproachPoint moves that object.
    _locomotion->MoveTo(*_target, LocomotionType::Strafing, PathfindingType::Always, false, false, -1, true);
}

Routine ActorFightStateBase::SquareUp(int pose, bool& ready) {
    ready = false;
    const Ref<StateMachineModule> machine = StateMachine();
    if (_sittingModule) co_await StartRoutine(_sittingModule->AnimateStandUp());
    // Standing up takes time, and the target may have gone meanwhile.
    if (TargetGone()) {
        FightCreator::ReturnToRoutine(*machine);
        co_return;
    }
    // One update by hand puts the approach point in place before the walk sets off. That update
    // can itself leave the state, by giving up or turning to the throw, hence the check after it.
    OnUpdateState(Time::DeltaTime());
    if (machine->CurrentState() != this) co_return;
    BeginWalk();
    _animatorModule->SetLayerWeight(UpperBody, 1);
    _animatorModule->CrossFadeInFixedTime(pose, 0.2f);
    ListenToAttacks();
    // The side is taken afresh from where the guest stands now, so nothing of an earlier fight's
    // direction lingers.
    _vectorFromPlayer = Normalized(Flat(_fightTarget->Head()->Position() - _animatorModule->Root().Position()));
    ready = true;
}

void ActorFightStateBase::BeginFight() {
    if (_minigameActivity)
        _minigameActivity->ActiveStateChanged.Add(this, &ActorFightStateBase::OnMinigameActivityChanged);
    _locomotion->SetForceAlwaysPathfind(true);
    if (_fightTarget) _attentionModule->LockTarget(_fightTarget->EyeTarget());
    if (_emotionsModule) {
        _emotionsModule->ChangeEmotion(FaceBlendshapes::None);
        _emotionsModule->ChangeEmotion(FaceBlendshapes::Angry);
    }
    // The same state object can serve several fights, so both clocks start over here: the fight's
    // own waits for StartTimerOnce, the fallback runs at once.
    _timerStarted = false;
    _currentFightDuration = 0;
    _currentFallbackTimer = _maxFightDurationWithoutAttack;
    if (_fightTarget) _fightTarget->SetIsFighting(true);
    if (_eventCollector) _eventCollector->OnActorEvent(*_actor, ActorEventType::FightStarted);
    ListenToHits(true);
}

void ActorFightStateBase::ListenToAttacks() {
    _animatorModule->OnAnimationEventAction.Add(this, &ActorFightStateBase::OnAttack);
}

// Runs however the fight ended, even before SquareUp got as far as ListenToAttacks, so it can
// remove a listener that was not added.
void ActorFightStateBase::EndFight() {
    if (_minigameActivity)
        _minigameActivity->ActiveStateChanged.Remove(this, &ActorFightStateBase::OnMinigameActivityChanged);
    _locomotion->SetForceAlwaysPathfind(false);
    _attentionModule->UnlockTarget();
    if (_eventCollector) _eventCollector->OnActorEvent(*_actor, ActorEventType::FightEnded);
    if (_fightTarget) _fightTarget->SetIsFighting(false);
    _locomotion->Stop();
    // A blow cut short leaves root motion on, since StartBlow turns it on and the routine turns it
    // off only after the clip.
    _locomotion->SetRootMotion(false);
    _animatorModule->SetLayerWeight(UpperBody, 0);
    _animatorModule->OnAnimationEventAction.Remove(this, &ActorFightStateBase::OnAttack);
    if (_emotionsModule) _emotionsModule->ChangeEmotion(FaceBlendshapes::None);
    ListenToHits(false);
}

void ActorFightStateBase::ListenToHits(bool listen) {
    for (const Ref<RagdollHitReciever>& receiver : {_references->HeadHitReciever(), _references->BodyHitReciever()}) {
        // Either receiver may be missing; a guest with neither simply never has its fight
        // prolonged by hits.
        if (receiver) receiver->OnHit.SetListening(listen, this, &ActorFightStateBase::OnActorHit);
    }
}

void ActorFightStateBase::StartTimerOnce() {
    // Later calls change nothing, so a routine may call this on each round without lengthening the
    // fight.
    if (_timerStarted) return;
    _timerStarted = true;
    _currentFightDuration = _fightDuration;
}

// Just one of the clocks runs at a time. Before the first facing, the fallback drops from its 30
// seconds by default and ends the fight at zero. Once the timer has started the fallback stands
// still, and the answer stays true even below zero, because the step routine itself asks
// TimerRunOut and leaves at a point of its choosing.
bool ActorFightStateBase::CountDown(float deltaTime) {
    if (_timerStarted) {
        _currentFightDuration -= deltaTime;
        return true;
    }
    _currentFallbackTimer -= deltaTime;
    if (_currentFallbackTimer > 0) return true;
    FightCreator::ReturnToRoutine(*StateMachine());
    return false;
}

void ActorFightStateBase::PlaceApproachPoint(float keep) {
    const SceneObject& root = _animatorModule->Root();
    const Vec3 head = _fightTarget->Head()->Position();
    const Vec3 direction = Normalized(Flat(head - root.Position()));
    // The side eases towards the guest's present direction: at 4 a second a frame of 0.02 s covers
    // 8 percent of the gap, and the clamp keeps a frame longer than 0.25 s from overshooting.
    _vectorFromPlayer = Lerp(_vectorFromPlayer, direction, Clamp01(Time::DeltaTime() * _vectorFromPlayerLerpSpeed));
    // With the head at x 5, the side settled at (1, 0, 0) and 0.8 to keep, the point lies at x
    // 4.2. Its height is always 0.
    _target->SetPosition({head.x - _vectorFromPlayer.x * keep, 0, head.z - _vectorFromPlayer.z * keep});
    // Straight above or below the head there is no direction to look in, so the old rotation
    // stays.
    if (Length(direction) > 0) _target->SetRotation(LookRotation(direction));
}

// Leaves the walk stopped and root motion on; the caller waits for the returned length, then turns
// root motion off and calls BeginWalk again.
std::pair<int, float> ActorFightStateBase::StartBlow(std::span<const int> groundAttacks) {
    _locomotion->Stop();
    _locomotion->SetRootMotion(true);
    _animatorModule->SetLayerWeight(UpperBody, 0);
    // Height is taken from the attacker's root, so a target lying on a raised floor can still
    // count as standing.
    const float headHeight = _fightTarget->Head()->Position().y - _animatorModule->Root().Position().y;
    std::span<const int> pool = groundAttacks;
    if (headHeight >= _groundTargetHeadThreshold)
        pool =
            Random::Value() < _kickRatio ? ActorFightAttackPools::LegAttacks() : ActorFightAttackPools::HandAttacks();
    const int attack = Random::Pick(pool);
    const float duration = _animatorModule->GetStateDuration(attack, 0.1f);
    _animatorModule->CrossFadeInFixedTime(attack, 0.1f);
    return {attack, duration};
}

// Reach is measured again at the moment the clip strikes, not when it began, so a target that
// steps away in time is missed.
void ActorFightStateBase::OnAttack(const std::string& eventName) {
    if (eventName != ActorAnimatorFields::Events::ATTACK || TargetGone()) return;
    if (ReachDistance() > _attackDistanceToPlayer || FacingValue() < _attackDotToPlayer) return;
    const float dy = _fightTarget->Head()->Position().y - _animatorModule->Root().Position().y;
    // With the defaults, a head 0.2 m up is that of a target on the ground and is hit down to
    // -0.5. One at 1.2 m passes the standing range of 0.5 to 1.5, and one at 1.6 m is too high.
    const float lowest = dy < _groundTargetHeadThreshold ? -0.5f : _verticalDistanceDown;
    if (dy < lowest || dy > _verticalDistanceUp) return;
    _fightTarget->OnTakeDamage(_hitDamage);
    if (_eventCollector) _eventCollector->OnActorEvent(*_actor, ActorEventType::Attack);
}

void ActorFightStateBase::OnActorHit(const HitParam&) {
    // A hit refills the timer to its full length and does not add to it: with 3 of 10 seconds left
    // it goes back to 10, not to 13. Hits before the timer starts do not touch the fallback.
    if (_timerStarted) _currentFightDuration = _fightDuration;
}

void ActorFightStateBase::OnMinigameActivityChanged(bool active) {
    // A game that starts breaks off a fight with the player; fights between guests go on.
    if (active && IsAgainstPlayer()) FightCreator::ReturnToRoutine(*StateMachine());
}

}  // namespace fernwick
