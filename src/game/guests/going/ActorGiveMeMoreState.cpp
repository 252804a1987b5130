/*
 * Plays two animation states in a row, each for the length the animator reports, and then hands
 * control back to the state machine. With the routine switched off nothing plays, and this state
 * asks for no change by itself.
 */
#include "game/guests/going/ActorGiveMeMoreState.h"

#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/states/StateMachineModule.h"

namespace fernwick {

using States = ActorAnimatorFields::States;

void ActorGiveMeMoreState::Describe(Schema<ActorGiveMeMoreState>& schema) {
    schema.Extends<IdleStateBase>().Field("useStepByStep", &ActorGiveMeMoreState::_useStepByStep);
}

void ActorGiveMeMoreState::Inject(Container& services) {
    IdleStateBase::Inject(services);
    services.Fill(_animatorModule);
}

Routine ActorGiveMeMoreState::StepByStep() {
    // The same fade goes to the crossfade and to the length query, so the two must change together
    // for the waits to fit.
    constexpr float Fade = 0.2f;
    _animatorModule->CrossFadeInFixedTime(States::GIVE_ME_MORE_START, Fade);
    co_await Seconds(_animatorModule->GetStateDuration(States::GIVE_ME_MORE_START, Fade));
    _animatorModule->CrossFadeInFixedTime(States::GIVE_ME_MORE, Fade);
    // One round of asking, and then back to the activity it was at.
    co_await Seconds(_animatorModule->GetStateDuration(States::GIVE_ME_MORE, Fade));
    StateMachine()->CurrentActicityState();
}

}  // namespace fernwick
