/*
 * Repeats a balance on the pole while a flag set from outside holds, then asks the state machine
 * for ReturnToFirstState. The state never changes the flag itself, so it keeps its value from one
 * visit to the next.
 */
#include "game/guests/dancers/ActorStripGirlRotateState.h"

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
constexpr float Fade = 0.2f;

}  // namespace

void ActorStripGirlRotateState::Inject(Container& services) {
    IdleStateBase::Inject(services);
    services.Fill(_worldPoints, _animatorModule);
    _headIKModule = services.TryResolve<HeadIKModule>();
}

void ActorStripGirlRotateState::OnStartState() {
    SetLookWeights(_headIKModule.Get(), 0, 0.2f);
    OnStateStarted();
}

Routine ActorStripGirlRotateState::StepByStep() {
    co_await NextFrame();
    // Read only between rounds: cleared 1 second into a balance of 4, it lets her finish the other
    // 3. If it is unset on entry, she leaves after one frame.
    while (_isBalancing) {
        _animatorModule->CrossFadeInFixedTime(States::STRIP_BALANCE, Fade);
        co_await Seconds(_animatorModule->GetStateDuration(States::STRIP_BALANCE, Fade));
    }
    StateMachine()->ChangeState(ActorStates::ReturnToFirstState);
}

void ActorStripGirlRotateState::OnEndState() {
    _worldPoints->ReleasePoint(*_actor);
    OnStateEnded();
}

}  // namespace fernwick
