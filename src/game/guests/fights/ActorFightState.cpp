/*
 * Runs a guest's fist fight as a coroutine: it squares up, then repeats a round of waiting,
 * closing in, facing, striking and recovering until the time is up or the target is lost or out of
 * reach. Beside it OnUpdateState places the approach point and watches for a player in hiding, and
 * a second routine does the shouting. Steps such as SquareUp and StartBlow are shared through
 * ActorFightStateBase. OnStartAttackAnimation tells listeners, ActorAttackFX among them, which
 * attack has begun.
 */
#include "game/guests/fights/ActorFightState.h"

#include "engine/base/Random.h"
#include "engine/scene/Time.h"
#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/body/health/FightTarget.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/framework/ActorTempValues.h"
#include "game/actors/ik/HeadIKModule.h"
#include "game/actors/locomotion/LocomotionAnimatorModule.h"
#include "game/actors/locomotion/PathCalculator.h"
#include "game/actors/sitting/SittingModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/actors/voice/VoicelineModule.h"
#include "game/guests/fights/FightCreator.h"
#include "game/progress/activity/MinigameActivityService.h"

namespace fernwick {

namespace {
using States = ActorAnimatorFields::States;
// The animator layer that holds the fists up while the legs strafe on the default one.
constexpr int UpperBody = 1;
constexpr int GroundAttackList[] = {States::KICK_LEFT, States::KICK_RIGHT};
}  // namespace

void ActorFightState::Describe(Schema<ActorFightState>& schema) { schema.Extends<ActorFightStateBase>(); }

void ActorFightState::Inject(Container& services) {
    ActorFightStateBase::Inject(services);
    _voicelineModule = services.TryResolve<VoicelineModule>();
}

void ActorFightState::OnStartState() {
    // A routine left from an earlier visit is stopped first, since storing a new handle over it
    // would lose the means to stop it.
    _voiceLineCor.Stop();
    BeginFight();
    if (IsAgainstPlayer()) _actor->SetTemp(ActorTempValues::HasBeenInFightState, true);
    if (_headIKModule) _headIKModule->SetHeadWeight(0.5f);
    _voiceLineCor = StartRoutine(VoiceLines());
}

// Shouts at its target every few seconds; the voices' gate keeps a brawl from drowning the club.
Routine ActorFightState::VoiceLines() {
    // The loop has no exit of its own; OnEndState ends it through the handle.
    while (true) {
        if (_voicelineModule) _voicelineModule->TryPlayVoiceline(VoicelineType::Fighting);
        co_await Seconds(Random::Range(1.0f, 4.0f));
    }
}

Routine ActorFightState::StepByStep() {
    const Ref<StateMachineModule> machine = StateMachine();
    // Asked once, before the fight begins: this routine does not look again, so a minigame that
    // starts later does not stop the rounds below.
    if (_minigameActivity && _minigameActivity->IsAnyMinigameActive() && IsAgainstPlayer()) {
        FightCreator::ReturnToRoutine(*machine);
        co_return;
    }
    bool ready = false;
    // The outcome comes back through ready; on false this routine leaves without choosing a next
    // state itself.
    co_await SquareUp(States::STRAFE, ready);
    if (!ready) co_return;
    _animatorModule->Play(States::FIGHT_POSE, false, UpperBody);

    while (true) {
        if (TimerRunOut() || !_fightTarget) {
            FightCreator::ReturnToRoutine(*machine);
            co_return;
        }
        co_await Seconds(Random::Range(_attackPeriod.x, _attackPeriod.y));
        // Each wait also gives up when the timer runs out. The round then still plays through its
        // blow, and the test at the top of the loop ends the fight afterwards.
        while (Length(_locomotion->Velocity()) >= _actorVelocityForAttackLessThan && !TimerRunOut())
            co_await NextFrame();
        while (_fightTarget && ReachDistance() > _attackDistanceToPlayer && !TimerRunOut()) {
            // A path still being worked out is no sign that there is none.
            const Ref<PathCalculator>& path = _locomotion->GetPathCalculator();
            if (!path->IsPathReady() || path->IsPathReachable(2)) {
                co_await NextFrame();
                continue;
            }
            // With no way to the target, a fight against the player first tries to go over to
            // throwing; the routine is the way out when that is refused or the target is somebody
            // else.
            if (!(IsAgainstPlayer() && ChangeToThrow())) FightCreator::ReturnToRoutine(*machine);
            co_return;
        }
        // The target can vanish during the waits above; going round again lets the test at the top
        // end the fight before FacingValue is asked about nobody.
        if (!_fightTarget) continue;
        while (FacingValue() < _attackDotToPlayer && !TimerRunOut()) co_await NextFrame();
        // The facing is asked for again because the wait may have ended on the timer instead, and
        // then no timer is to be started.
        if (FacingValue() >= _attackDotToPlayer) StartTimerOnce();

        const auto [attack, duration] = StartBlow(GroundAttackList);
        // Raised before the wait, so that ActorAttackFX has chosen its limb by the time the
        // animation reports the hit.
        OnStartAttackAnimation(attack);
        co_await Seconds(duration);

        _animatorModule->SetLayerWeight(UpperBody, 1);
        _animatorModule->CrossFadeInFixedTime(States::ATTACK_POSE_V2, 0.1f);
        co_await Seconds(0.5f);

        _animatorModule->CrossFadeInFixedTime(States::STRAFE, 0.25f);
        _animatorModule->CrossFadeInFixedTime(States::FIGHT_POSE, 0.25f, false, UpperBody);
        // The state may have changed during the waits, and root motion and walking then belong to
        // the new state.
        if (machine->CurrentState() != this) co_return;
        _locomotion->SetRootMotion(false);
        BeginWalk();
    }
}

void ActorFightState::OnUpdateState(float deltaTime) {
    if (TargetGone()) return;
    // Unlike the blocked path in StepByStep, a refused change to throwing does not end the fight
    // here; the next update tries again while the player stays hidden.
    if (PlayerHidesInJanitorRoom()) {
        ChangeToThrow();
        return;
    }
    if (CountDown(deltaTime)) PlaceApproachPoint(_distanceToPlayer);
}

void ActorFightState::OnEndState() {
    _voiceLineCor.Stop();
    EndFight();
    if (_headIKModule) _headIKModule->SetHeadWeight(-1);
}

}  // namespace fernwick
