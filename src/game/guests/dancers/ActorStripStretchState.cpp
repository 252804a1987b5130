/*
 * Holds two small states that play clips on the spot: one plays a single random stretch and moves
 * on, the other repeats its dance without end. Both get their timing from GetStateDuration and
 * give their point back in OnEndState, so it is released whether the routine finished or was cut
 * off.
 */
#include "game/guests/dancers/ActorStripStretchState.h"

#include "engine/base/Random.h"
#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/ik/HeadIKModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/guests/idle/IdleLook.h"
#include "game/guests/points/ActorWorldPoints.h"

namespace fernwick {
namespace {

using States = ActorAnimatorFields::States;
constexpr float StretchFade = 0.5f;
constexpr float TwerkFade = 0.2f;

}  // namespace

void ActorStripStretchState::Describe(Schema<ActorStripStretchState>& schema) {
    schema.Extends<IdleStateBase>().Field("animations", &ActorStripStretchState::_animations);
}

void ActorStripStretchState::Inject(Container& services) {
    IdleStateBase::Inject(services);
    services.Fill(_worldPoints, _animatorModule);
    _headIKModule = services.TryResolve<HeadIKModule>();
}

void ActorStripStretchState::OnStartState() { SetLookWeights(_headIKModule.Get(), 0, 0.2f); }

Routine ActorStripStretchState::StepByStep() {
    // Nothing to pick from, so she moves on without touching the animator.
    if (_animations.empty()) {
        StateMachine()->NextActicityState();
        co_return;
    }
    const int stretch = engine::NameHash(Random::Pick(_animations));
    _animatorModule->CrossFadeInFixedTime(stretch, StretchFade);
    co_await Seconds(_animatorModule->GetStateDuration(stretch, StretchFade));
    _animatorModule->CrossFadeInFixedTime(States::STRAFE, StretchFade);
    // Lets the blend to STRAFE finish first, so that the next activity does not start on a
    // half-faded stretch.
    co_await Seconds(StretchFade);
    StateMachine()->NextActicityState();
}

void ActorStripStretchState::OnEndState() { _worldPoints->ReleasePoint(*_actor); }

void ActorTwerkState::Inject(Container& services) {
    IdleStateBase::Inject(services);
    services.Fill(_worldPoints, _animatorModule);
    _headIKModule = services.TryResolve<HeadIKModule>();
}

void ActorTwerkState::OnStartState() { SetLookWeights(_headIKModule.Get(), 0, 0); }

Routine ActorTwerkState::StepByStep() {
    // Each pass fades the clip in anew once its duration is over. There is no way out of the loop,
    // so this state must be changed from outside.
    while (true) {
        _animatorModule->CrossFadeInFixedTime(States::STRIP_TWERK_LONG, TwerkFade);
        co_await Seconds(_animatorModule->GetStateDuration(States::STRIP_TWERK_LONG, TwerkFade));
    }
}

void ActorTwerkState::OnEndState() { _worldPoints->ReleasePoint(*_actor); }

}  // namespace fernwick
