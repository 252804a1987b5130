#include "game/guests/short/ActorDrinkState.h"

#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/holding/PickupHoldModule.h"
#include "game/actors/ik/HeadIKModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/guests/idle/IdleLook.h"
#include "game/guests/points/ActorWorldPoints.h"

namespace fernwick {

namespace {
constexpr float Crossfade = 0.2f;
constexpr float HoldSeconds = 1;  ///< With the bottle in the hand before the swig.
}  // namespace

void ActorDrinkState::Describe(Schema<ActorDrinkState>& schema) {
    schema.Extends<IdleStateBase>()
        .Required("bottlePoint", &ActorDrinkState::_bottlePoint)
        .Required("bottlePoolType", &ActorDrinkState::_bottlePoolType);
}

void ActorDrinkState::Inject(Container& services) {
    IdleStateBase::Inject(services);
    services.Fill(_pickupHoldModule, _animatorModule, _worldPoints);
    _headIKModule = services.TryResolve<HeadIKModule>();
}

void ActorDrinkState::OnStartState() {
    IdleStateBase::OnStartState();
    SetLookWeights(_headIKModule, 0, 0);
    _pickupHoldModule->HoldPickupStill(_bottlePoolType, *_bottlePoint);
    _worldPoints->ReserveLastPoint(*_actor);
}

Routine ActorDrinkState::StepByStep() {
    using States = ActorAnimatorFields::States;
    _animatorModule->CrossFadeInFixedTime(States::STRAFE, Crossfade);
    co_await Seconds(HoldSeconds);
    _animatorModule->CrossFadeInFixedTime(States::COCTAIL_TALKS_DRINK, Crossfade);
    co_await Seconds(_animatorModule->GetStateDuration(States::COCTAIL_TALKS_DRINK, Crossfade));
    StateMachine()->NextActicityState();
}

void ActorDrinkState::OnEndState() {
    IdleStateBase::OnEndState();
    _worldPoints->ReleasePoint(*_actor);
    _pickupHoldModule->HidePickup(*_bottlePoint);
}

}  // namespace fernwick
