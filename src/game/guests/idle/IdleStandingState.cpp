/*
 * Runs one idle cycle: a short random delay, perhaps one small animation, then plain standing
 * until the drawn time is used up and the next activity begins.
 */
#include "game/guests/idle/IdleStandingState.h"

#include "engine/base/Random.h"
#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/face/expressions/EmotionsModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/guests/idle/IdleLook.h"

namespace fernwick {

using States = ActorAnimatorFields::States;

void IdleStandingState::Describe(Schema<IdleStandingState>& schema) {
    schema.Extends<GuestIdleStateBase>()
        .Field("idleDurationLimits", &IdleStandingState::_idleDurationLimits)
        .Field("idleAnimations", &IdleStandingState::_idleAnimations);
}

void IdleStandingState::OnStartState() {
    _idleDuration = Random::Range(_idleDurationLimits);
    GuestIdleStateBase::OnStartState();
    _animatorModule->CrossFadeInFixedTime(States::STRAFE, 0.2f);
    SetLookWeights(_headIKModule, 0, 0.5f);
}

Routine IdleStandingState::StepByStep() {
    constexpr float Fade = 0.5f;
    // This delay of up to three seconds comes on top of _idleDuration and is not taken off it.
    co_await Seconds(Random::Range(0.f, 3.f));
    float length = 0;
    if (!_idleAnimations.empty()) {
        const int variation = engine::NameHash(Random::Pick(_idleAnimations));
        _animatorModule->CrossFadeInFixedTime(variation, Fade, true);
        length = _animatorModule->GetStateDuration(variation, Fade);
        // Stops waiting one fade early, so the blend back to STRAFE overlaps the animation's end:
        // a 3 second animation is left after 2.5.
        co_await Seconds(std::max(0.f, length - Fade));
    }
    _animatorModule->CrossFadeInFixedTime(States::STRAFE, Fade);
    // With a cycle of 8 seconds and an animation of 3, 5 remain. An animation longer than the
    // cycle leaves no wait, and with none played the whole cycle is waited out.
    co_await Seconds(std::max(0.f, _idleDuration - length));
    StateMachine()->NextActicityState();
}

void IdleStandingState::OnEndState() {
    GuestIdleStateBase::OnEndState();
    _animatorModule->SetLayerWeight(1, 0);
}

}  // namespace fernwick
