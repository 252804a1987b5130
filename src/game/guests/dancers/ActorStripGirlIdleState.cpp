/*
 * Walks a dancer to her pole and plays dance routines on it, all in one coroutine, StepByStep.
 * OnStartState draws the dancing time, OnUpdateState counts it down, and KeepDancing reads what is
 * left between routines. The flag isDancing tells OnEndState whether a dance was cut off, and
 * OnEndState tidies up however the state is left. The minigame variant overrides KeepDancing, so
 * its loop has no end of its own, and it logs the steps.
 */
#include "game/guests/dancers/ActorStripGirlIdleState.h"

#include "engine/base/Random.h"
#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/ik/HandsIKModule.h"
#include "game/actors/ik/HeadIKModule.h"
#include "game/actors/locomotion/LocomotionAnimatorModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/guests/going/GoingStates.h"
#include "game/guests/idle/IdleLook.h"
#include "game/guests/points/ActorWorldPoints.h"

namespace fernwick {
namespace {

using States = ActorAnimatorFields::States;
using Self = ActorStripGirlIdleState;

constexpr float SettleTime = 0.3f;  ///< Seconds that she stands before she sets off for the pole.
constexpr float DanceFade = 0.5f;   ///< Into each routine, and out of the last.
constexpr float TurnAwayDelay = 1;  ///< Seconds that the turn from the pole holds her.

const char* OkOrNull(bool present) { return present ? "ok" : "NULL"; }

}  // namespace

void ActorStripGirlIdleState::Describe(Schema<ActorStripGirlIdleState>& schema) {
    schema.Extends<IdleStateBase>().Field("danceDurationLimits", &Self::danceDurationLimits);
}

void ActorStripGirlIdleState::Inject(Container& services) {
    IdleStateBase::Inject(services);
    services.Fill(_locomotionAnimator, _worldPoints, _animatorModule);
    _headIKModule = services.TryResolve<HeadIKModule>();
    _handsIKModule = services.TryResolve<HandsIKModule>();
}

void ActorStripGirlIdleState::OnInitializeState() { IdleStateBase::OnInitializeState(); }

void ActorStripGirlIdleState::OnStartState() {
    _animatorModule->SetLayerWeight(ActorAnimatorFields::Layers::UPPER_BODY, 0);
    SetLookWeights(_headIKModule.Get(), 0, 0.2f);
    danceDuration = Random::Range(danceDurationLimits.x, danceDurationLimits.y);
    currentDanceDuration = danceDuration;
    OnStateStarted();
}

// Updates that come before the first routine count too: of a drawn 20 seconds, 5 spent on the way
// leave 15 for the dance.
void ActorStripGirlIdleState::OnUpdateState(float deltaTime) { currentDanceDuration -= deltaTime; }

void ActorStripGirlIdleState::SetHandsOnPole(bool onPole) {
    if (!_handsIKModule) return;
    _handsIKModule->SetWeightToAll(onPole ? 1.0f : 0.0f);
    _handsIKModule->SetIgnorePositionY(onPole);
}

Routine ActorStripGirlIdleState::StepByStep() {
    Report(fmt::format("VIPDBG dance: StepByStep start (loco={} TargetPoint={} handsIK={})",
                       OkOrNull(bool(_locomotionAnimator)), OkOrNull(bool(TargetPoint())),
                       OkOrNull(bool(_handsIKModule))));
    _locomotionAnimator->Stop();
    co_await Seconds(SettleTime);
    SceneObject& pole = *TargetPoint();
    const RoutineHandle walk =
        _locomotionAnimator->MoveTo(pole, LocomotionType::Default, PathfindingType::OnStart, true, true, -1, true);
    // Lives in the coroutine's frame, so the pointer given to WalkOrGiveUp stays valid while this
    // routine is suspended.
    bool gaveUp = false;
    if (GoesOnWhenKeptFromThePole()) {
        co_await WalkOrGiveUp(_locomotionAnimator, walk, &gaveUp);
    } else {
        co_await walk;
    }
    _locomotionAnimator->Stop();
    if (gaveUp) {
        // Kept from her pole, she dances nothing where she stands, and goes on.
        StateMachine()->NextActicityState();
        // Leaves before isDancing is set, so the watchers hear of neither a start nor a stop.
        co_return;
    }
    SetHandsOnPole(true);
    Report("VIPDBG dance: reached point, entering dance loop");

    // The time is looked at only between routines, so each one that starts is danced to its end.
    while (KeepDancing()) {
        co_await NextFrame();
        isDancing = true;
        OnDanceStarted();
        _animatorModule->CrossFadeInFixedTime(States::STRIP_DANCE, DanceFade);
        // With 10 seconds left and a routine of 8, a second one starts at 2 left and ends at about
        // -6, where the loop stops.
        co_await Seconds(_animatorModule->GetStateDuration(States::STRIP_DANCE, DanceFade));
    }

    // Announced even when no routine ran, as with a drawn time of 0. Clearing the flag next keeps
    // OnEndState from announcing the same stop again.
    OnDanceStopped();
    isDancing = false;
    SetHandsOnPole(false);
    _animatorModule->CrossFadeInFixedTime(States::STRAFE, DanceFade);
    // Waits out the blend, so that the turn does not begin while the dance pose is still fading.
    co_await Seconds(DanceFade);
    co_await _locomotionAnimator->TurnToDirection(-pole.Forward(), false, &pole, TurnAwayDelay);
    _locomotionAnimator->SetStrafingRotation(false);
    _locomotionAnimator->Stop();
    StateMachine()->NextActicityState();
}

void ActorStripGirlIdleState::OnEndState() {
    // Still set here only when she is called away from within the dance loop, whose own closing
    // steps then did not run.
    if (isDancing) OnDanceStopped();
    isDancing = false;
    SetHandsOnPole(false);
    _worldPoints->ReleasePoint(*_actor);
    OnStateEnded();
}

void ActorStripDanceMinigameState::OnStartState() {
    Report(fmt::format("VIPDBG dance: OnStartState begin (anim={} headIK={})", OkOrNull(bool(_animatorModule)),
                       OkOrNull(bool(_headIKModule))));
    ActorStripGirlIdleState::OnStartState();
}

void ActorStripDanceMinigameState::Report(std::string_view line) const { Log::Info("{}", line); }

}  // namespace fernwick
