/*
 * Freezes an actor by setting its animator's speed to 0 at once and stopping its locomotion 0.1
 * seconds later, from a routine. Leaving the state undoes the first and makes sure of the second,
 * however short the freeze was.
 */
#include "game/guests/laser/ActorFreezeState.h"

#include "engine/animation/Animator.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/locomotion/LocomotionAnimatorModule.h"

namespace fernwick {
namespace {
constexpr float StopDelay = 0.1f;  ///< Seconds before the feet stop too.
}

void ActorFreezeState::Describe(Schema<ActorFreezeState>& schema) { schema.Extends<StateBase>(); }

void ActorFreezeState::Inject(Container& services) { services.Fill(_animatorModule, _locomotionModule); }

void ActorFreezeState::OnStartState() {
    if (const Ref<engine::Animator> animator = _animatorModule->Animator()) animator->SetSpeed(0);
    _delayedStopCor = StartRoutine(StopShortly());
}

Routine ActorFreezeState::StopShortly() {
    co_await Seconds(StopDelay);
    _locomotionModule->Stop();
}

void ActorFreezeState::OnEndState() {
    // Left within StopDelay, the routine would still be waiting, and its Stop would fall into the
    // next state's walk.
    _delayedStopCor.Stop();
    if (const Ref<engine::Animator> animator = _animatorModule->Animator()) animator->SetSpeed(1);
    _locomotionModule->Stop();
}

}  // namespace fernwick
