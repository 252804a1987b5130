#include "game/guests/fights/ActorFightState.h"

#include "engine/base/Random.h"
#include "engine/scene/Time.h"
#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/body/health/FightTarget.h"
#include "game/actors/face/attention/AttentionModule.h"
#include "game/actors/face/expressions/EmotionsModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/framework/ActorTempValues.h"
#include "game/actors/ik/HeadIKModule.h"
#include "game/actors/locomotion/LocomotionAnimatorModule.h"
#include "game/actors/locomotion/PathCalculator.h"
#include "game/actors/references/BodyReferencesModule.h"
#include "game/actors/references/RagdollHitReciever.h"
#include "game/actors/sitting/SittingModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/actors/voice/VoicelineModule.h"
#include "game/guests/events/EventCollector.h"
#include "game/guests/fights/FightCreator.h"
#include "game/progress/activity/MinigameActivityService.h"
#include "game/spatial/distance/DistanceCheckAgent.h"

namespace fernwick {

namespace {
using States = ActorAnimatorFields::States;
constexpr int UpperBody = 1;
constexpr int HandAttackList[] = {States::ATTACK_OVERHEAD_R, States::ATTACK_APPERCOT, States::ATTACK_ARM_RIGHT_LEFT};
constexpr int LegAttackList[] = {States::ATTACK_LOY_KICK_R, States::ATTACK_HIGH_KICK_R, States::ATTACK_LEG_AROUND};
constexpr int GroundAttackList[] = {States::KICK_LEFT, States::KICK_RIGHT};

}  // namespace

std::span<const int> ActorFightAttackPools::HandAttacks() { return HandAttackList; }
std::span<const int> ActorFightAttackPools::LegAttacks() { return LegAttackList; }

void ActorFightState::Describe(Schema<ActorFightState>& schema) {
    schema.Extends<StateBase>()
        .Field("distanceToPlayer", &ActorFightState::_distanceToPlayer)
        .Field("actorVelocityForAttackLessThan", &ActorFightState::_actorVelocityForAttackLessThan)
        .Field("vectorFromPlayerLerpSpeed", &ActorFightState::_vectorFromPlayerLerpSpeed)
        .Field("attackDistanceToPlayer", &ActorFightState::_attackDistanceToPlayer)
        .Field("attackDotToPlayer", &ActorFightState::_attackDotToPlayer)
        .Field("attackPeriod", &ActorFightState::_attackPeriod)
        .Field("verticalDistanceUp", &ActorFightState::_verticalDistanceUp)
        .Field("verticalDistanceDown", &ActorFightState::_verticalDistanceDown)
        .Field("groundTargetHeadThreshold", &ActorFightState::_groundTargetHeadThreshold)
        .Field("fightDuration", &ActorFightState::_fightDuration)
        .Field("maxFightDurationWithoutAttack", &ActorFightState::_maxFightDurationWithoutAttack)
        .Field("coneOriginOffset", &ActorFightState::_coneOriginOffset)
        .Field("kickRatio", &ActorFightState::_kickRatio)
        .Field("janitorRoomZone", &ActorFightState::_janitorRoomZone);
}

void ActorFightState::Inject(Container& services) {
    services.Fill(_actor, _attentionModule, _locomotion, _animatorModule, _references);
    // A guest outside the club, as in a test of its routine, fights without them.
    _fightCreator = services.TryResolve<FightCreator>();
    _minigameActivity = services.TryResolve<MinigameActivityService>();
    _sittingModule = services.TryResolve<SittingModule>();
    _eventCollector = services.TryResolve<EventCollector>();
    _emotionsModule = services.TryResolve<EmotionsModule>();
    _headIKModule = services.TryResolve<HeadIKModule>();
    _voicelineModule = services.TryResolve<VoicelineModule>();
}

void ActorFightState::OnInitializeState() {
    if (_target) return;
    _target = &SceneObject::Create("FightTarget", &Owner());
    _playerAgent = DistanceCheckAgent::OfPlayer();
}

void ActorFightState::UpdateFightTarget(Ref<fernwick::FightTarget> fightTarget) {
    _fightTarget = fightTarget;
    if (_fightTarget) _attentionModule->LockTarget(_fightTarget->EyeTarget());
}

Vec3 ActorFightState::GetConeOrigin() const {
    const SceneObject& root = _animatorModule->Root();
    return root.Position() - root.Forward() * _coneOriginOffset;
}

bool ActorFightState::IsAgainstPlayer() const {
    return _fightTarget && _fightCreator && _fightTarget == _fightCreator->PlayerFightTarget();
}

float ActorFightState::ReachDistance() const {
    const Vec3 head = _fightTarget->Head()->Position();
    const Vec3 origin = GetConeOrigin();
    return Length(Vec2(head.x - origin.x, head.z - origin.z));
}

// Not normalised: a target very close in front counts as less squarely faced.
float ActorFightState::FacingValue() const {
    return Dot(Flat(_fightTarget->Head()->Position() - GetConeOrigin()), _animatorModule->Root().Forward());
}

void ActorFightState::OnStartState() {
    if (_minigameActivity) _minigameActivity->ActiveStateChanged.Add(this, &ActorFightState::OnMinigameActivityChanged);
    _voiceLineCor.Stop();
    _locomotion->SetForceAlwaysPathfind(true);
    if (_fightTarget) _attentionModule->LockTarget(_fightTarget->EyeTarget());
    if (_emotionsModule) {
        _emotionsModule->ChangeEmotion(FaceBlendshapes::None);
        _emotionsModule->ChangeEmotion(FaceBlendshapes::Angry);
    }
    _timerStarted = false;
    _currentFightDuration = 0;
    _currentFallbackTimer = _maxFightDurationWithoutAttack;
    if (_fightTarget) {
        _fightTarget->SetIsFighting(true);
        if (IsAgainstPlayer()) _actor->SetTemp(ActorTempValues::HasBeenInFightState, true);
    }
    if (_headIKModule) _headIKModule->SetHeadWeight(0.5f);
    if (_eventCollector) _eventCollector->OnActorEvent(*_actor, ActorEventType::FightStarted);
    ListenToHits(true);
    _voiceLineCor = StartRoutine(VoiceLines());
}

// Shouts at its target every few seconds; the voices' gate keeps a brawl from drowning the club.
Routine ActorFightState::VoiceLines() {
    while (true) {
        if (_voicelineModule) _voicelineModule->TryPlayVoiceline(VoicelineType::Fighting);
        co_await Seconds(Random::Range(1.0f, 4.0f));
    }
}

void ActorFightState::ListenToHits(bool listen) {
    for (const Ref<RagdollHitReciever>& receiver : {_references->HeadHitReciever(), _references->BodyHitReciever()}) {
        if (!receiver) continue;
        receiver->OnHit.SetListening(listen, this, &ActorFightState::OnActorHit);
    }
}

void ActorFightState::BeginWalk() {
    _locomotion->MoveTo(*_target, LocomotionType::Strafing, PathfindingType::Always, false, false, -1, true);
}

bool ActorFightState::ChangeToThrow() {
    const Ref<StateBase> throwState = StateMachine()->GetStateById(static_cast<int>(ActorStates::Throw));
    auto* fight = dynamic_cast<IFightState*>(throwState.Get());
    if (!fight) return false;
    fight->UpdateFightTarget(_fightTarget);
    StateMachine()->ChangeState(*throwState);
    return true;
}

Routine ActorFightState::StepByStep() {
    const Ref<StateMachineModule> machine = StateMachine();
    if (_minigameActivity && _minigameActivity->IsAnyMinigameActive() && IsAgainstPlayer()) {
        FightCreator::ReturnToRoutine(*machine);
        co_return;
    }
    if (_sittingModule) co_await StartRoutine(_sittingModule->AnimateStandUp());
    if (!_fightTarget || !_fightTarget->Head()) {
        FightCreator::ReturnToRoutine(*machine);
        co_return;
    }
    OnUpdateState(Time::DeltaTime());
    if (machine->CurrentState() != this) co_return;
    BeginWalk();
    _animatorModule->SetLayerWeight(UpperBody, 1);
    _animatorModule->CrossFadeInFixedTime(States::STRAFE, 0.2f);
    _animatorModule->Play(States::FIGHT_POSE, false, UpperBody);
    _animatorModule->OnAnimationEventAction.Add(this, &ActorFightState::OnAttack);
    _vectorFromPlayer = Normalized(Flat(_fightTarget->Head()->Position() - _animatorModule->Root().Position()));

    while (true) {
        if (TimerRunOut() || !_fightTarget) {
            FightCreator::ReturnToRoutine(*machine);
            co_return;
        }
        co_await Seconds(Random::Range(_attackPeriod.x, _attackPeriod.y));
        while (Length(_locomotion->Velocity()) >= _actorVelocityForAttackLessThan && !TimerRunOut())
            co_await NextFrame();
        while (_fightTarget && ReachDistance() > _attackDistanceToPlayer && !TimerRunOut()) {
            // A path still being worked out is no sign that there is none.
            const Ref<PathCalculator>& path = _locomotion->GetPathCalculator();
            if (!path->IsPathReady() || path->IsPathReachable(2)) {
                co_await NextFrame();
                continue;
            }
            if (!(IsAgainstPlayer() && ChangeToThrow())) FightCreator::ReturnToRoutine(*machine);
            co_return;
        }
        if (!_fightTarget) continue;
        while (FacingValue() < _attackDotToPlayer && !TimerRunOut()) co_await NextFrame();
        if (FacingValue() >= _attackDotToPlayer && !_timerStarted) {
            _timerStarted = true;
            _currentFightDuration = _fightDuration;
        }

        _locomotion->Stop();
        _locomotion->SetRootMotion(true);
        _animatorModule->SetLayerWeight(UpperBody, 0);
        const float headHeight = _fightTarget->Head()->Position().y - _animatorModule->Root().Position().y;
        std::span<const int> pool = GroundAttackList;
        if (headHeight >= _groundTargetHeadThreshold)
            pool = Random::Value() < _kickRatio ? ActorFightAttackPools::LegAttacks()
                                                : ActorFightAttackPools::HandAttacks();
        const int attack = Random::Pick(pool);
        const float duration = _animatorModule->GetStateDuration(attack, 0.1f);
        _animatorModule->CrossFadeInFixedTime(attack, 0.1f);
        OnStartAttackAnimation(attack);
        co_await Seconds(duration);

        _animatorModule->SetLayerWeight(UpperBody, 1);
        _animatorModule->CrossFadeInFixedTime(States::ATTACK_POSE_V2, 0.1f);
        co_await Seconds(0.5f);

        _animatorModule->CrossFadeInFixedTime(States::STRAFE, 0.25f);
        _animatorModule->CrossFadeInFixedTime(States::FIGHT_POSE, 0.25f, false, UpperBody);
        if (machine->CurrentState() != this) co_return;
        _locomotion->SetRootMotion(false);
        BeginWalk();
    }
}

void ActorFightState::OnUpdateState(float deltaTime) {
    if (!_fightTarget || !_fightTarget->Head()) return;
    if (_playerAgent && _janitorRoomZone && _playerAgent->IsInArea(_janitorRoomZone) && IsAgainstPlayer()) {
        ChangeToThrow();
        return;
    }
    if (_timerStarted) {
        _currentFightDuration -= deltaTime;
    } else {
        _currentFallbackTimer -= deltaTime;
        if (_currentFallbackTimer <= 0) {
            FightCreator::ReturnToRoutine(*StateMachine());
            return;
        }
    }
    const SceneObject& root = _animatorModule->Root();
    const Vec3 head = _fightTarget->Head()->Position();
    const Vec3 direction = Normalized(Flat(head - root.Position()));
    _vectorFromPlayer = Lerp(_vectorFromPlayer, direction, Clamp01(Time::DeltaTime() * _vectorFromPlayerLerpSpeed));
    _target->SetPosition(
        {head.x - _vectorFromPlayer.x * _distanceToPlayer, 0, head.z - _vectorFromPlayer.z * _distanceToPlayer});
    if (Length(direction) > 0) _target->SetRotation(LookRotation(direction));
}

void ActorFightState::OnAttack(const std::string& eventName) {
    if (eventName != ActorAnimatorFields::Events::ATTACK || !_fightTarget || !_fightTarget->Head()) return;
    if (ReachDistance() > _attackDistanceToPlayer || FacingValue() < _attackDotToPlayer) return;
    const float dy = _fightTarget->Head()->Position().y - _animatorModule->Root().Position().y;
    const float lowest = dy < _groundTargetHeadThreshold ? -0.5f : _verticalDistanceDown;
    if (dy < lowest || dy > _verticalDistanceUp) return;
    _fightTarget->OnTakeDamage(_hitDamage);
    if (_eventCollector) _eventCollector->OnActorEvent(*_actor, ActorEventType::Attack);
}

void ActorFightState::OnActorHit(const HitParam&) {
    if (_timerStarted) _currentFightDuration = _fightDuration;
}

void ActorFightState::OnMinigameActivityChanged(bool active) {
    if (active && IsAgainstPlayer()) FightCreator::ReturnToRoutine(*StateMachine());
}

void ActorFightState::OnEndState() {
    if (_minigameActivity)
        _minigameActivity->ActiveStateChanged.Remove(this, &ActorFightState::OnMinigameActivityChanged);
    _voiceLineCor.Stop();
    _locomotion->SetForceAlwaysPathfind(false);
    _attentionModule->UnlockTarget();
    if (_eventCollector) _eventCollector->OnActorEvent(*_actor, ActorEventType::FightEnded);
    if (_fightTarget) _fightTarget->SetIsFighting(false);
    _locomotion->Stop();
    _locomotion->SetRootMotion(false);
    _animatorModule->SetLayerWeight(UpperBody, 0);
    _animatorModule->OnAnimationEventAction.Remove(this, &ActorFightState::OnAttack);
    if (_emotionsModule) _emotionsModule->ChangeEmotion(FaceBlendshapes::None);
    if (_headIKModule) _headIKModule->SetHeadWeight(-1);
    ListenToHits(false);
}

}  // namespace fernwick
