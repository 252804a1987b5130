/*
 * Keeps a dancer warming up with her back to the room until IsWatched turns true, then turns her
 * round and repeats the dance without end. StepByStep drives this and hands the waiting to WarmUp,
 * which in turn uses WaitWatched so that each pause can be broken off. Nothing in the routine
 * leaves the state: it ends from outside, and OnEndState then frees her hands and her point.
 */
#include "game/guests/dancers/ActorStripGirlIdleVipState.h"

#include "engine/base/Random.h"
#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/ik/HandsIKModule.h"
#include "game/actors/ik/HeadIKModule.h"
#include "game/actors/locomotion/LocomotionAnimatorModule.h"
#include "game/guests/idle/IdleLook.h"
#include "game/guests/points/ActorWorldPoints.h"
#include "game/guests/vip/VipRoomLogic.h"

namespace fernwick {
namespace {

using States = ActorAnimatorFields::States;
using Self = ActorStripGirlIdleVipState;

constexpr float SettleTime = 0.3f;
constexpr float IdleFade = 0.5f;
constexpr float DanceFade = 0.2f;

}  // namespace

void ActorStripGirlIdleVipState::Describe(Schema<ActorStripGirlIdleVipState>& schema) {
    schema.Extends<IdleStateBase>()
        .Field("idleAnimations", &Self::_idleAnimations)
        .Field("idleDelayLimits", &Self::_idleDelayLimits);
}

void ActorStripGirlIdleVipState::Inject(Container& services) {
    IdleStateBase::Inject(services);
    services.Fill(vipRoomLogic, _locomotionAnimator, _worldPoints, _animatorModule);
    _headIKModule = services.TryResolve<HeadIKModule>();
    _handsIKModule = services.TryResolve<HandsIKModule>();
}

// Her spot is where the scene stands her, facing the room.
void ActorStripGirlIdleVipState::OnInitializeState() {
    IdleStateBase::OnInitializeState();
    MoveTargetPointToBody();
}

void ActorStripGirlIdleVipState::OnStartState() {
    SetLookWeights(_headIKModule.Get(), 0, 0.2f);
    _isDancing = false;
    // The handle is kept so that OnEndState can stop the routine: a state left within its first
    // frame must not announce its start after its end.
    RestartRoutine(_delayedStart, DelayedOnStartState());
}

Routine ActorStripGirlIdleVipState::DelayedOnStartState() {
    co_await NextFrame();
    OnStateStarted();
}

bool ActorStripGirlIdleVipState::IsWatched() const { return vipRoomLogic->CanStartIdleState(); }

Routine ActorStripGirlIdleVipState::StepByStep() {
    _locomotionAnimator->Stop();
    co_await Seconds(SettleTime);
    SceneObject& spot = *TargetPoint();
    co_await _locomotionAnimator->TurnToDirection(-spot.Forward(), false, &spot, 1);
    _locomotionAnimator->SetStrafingRotation(false);
    _locomotionAnimator->Stop();
    // With no warm-ups there is nothing to pick from, so she just stands and looks once a frame
    // whether she is watched.
    if (_idleAnimations.empty()) {
        while (!IsWatched()) co_await NextFrame();
    } else {
        co_await WarmUp();
    }

    co_await _locomotionAnimator->TurnToDirection(spot.Forward(), false, &spot, 0.5f);
    _locomotionAnimator->SetStrafingRotation(false);
    _locomotionAnimator->Stop();
    SetHandsOnPole(true);
    co_await NextFrame();
    _isDancing = true;
    // IsWatched is not asked again from here on. The extra frame at the bottom makes each pass
    // yield, even if the duration came back as 0.
    while (true) {
        _animatorModule->CrossFadeInFixedTime(States::STRIP_DANCE, DanceFade);
        co_await Seconds(_animatorModule->GetStateDuration(States::STRIP_DANCE, DanceFade));
        co_await NextFrame();
    }
}

// Left as soon as he watches, between two warm-ups or in the middle of one.
Routine ActorStripGirlIdleVipState::WarmUp() {
    while (!IsWatched()) {
        const int hash = engine::NameHash(Random::Pick(_idleAnimations));
        _animatorModule->CrossFadeInFixedTime(hash, IdleFade, true);
        // A reported duration of 3 seconds gives a wait of 2.5; one of 0.3 gives 0, and
        // WaitWatched returns at once.
        co_await WaitWatched(Max(0.f, _animatorModule->GetStateDuration(hash, 0.2f) - IdleFade));
        if (IsWatched()) break;
        co_await WaitWatched(Random::Range(_idleDelayLimits));
    }
}

Routine ActorStripGirlIdleVipState::WaitWatched(float seconds) {
    // Takes off each frame's time after it has passed: 0.05 seconds at 0.02 a frame take three
    // frames. Zero or less, or being watched already, returns without waiting for a frame.
    for (float left = seconds; left > 0 && !IsWatched(); left -= Time::DeltaTime()) co_await NextFrame();
}

void ActorStripGirlIdleVipState::SetHandsOnPole(bool onPole) {
    if (!_handsIKModule) return;
    const float weight = onPole ? 1.0f : 0.0f;
    _handsIKModule->SetWeightToAll(weight);
    _handsIKModule->SetIgnorePositionY(onPole);
}

void ActorStripGirlIdleVipState::OnEndState() {
    _delayedStart.Stop();
    // Cleared before OnStateEnded, so that a listener who asks IsDancing gets false.
    _isDancing = false;
    SetHandsOnPole(false);
    _worldPoints->ReleasePoint(*_actor);
    OnStateEnded();
}

}  // namespace fernwick
