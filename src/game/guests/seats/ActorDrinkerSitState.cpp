/*
 * Runs a seated drinking loop on two clocks: OnUpdateState counts the drinking time down, while
 * StepByStep plays idle and sip clips and looks at that time only between rounds. OnStartState
 * draws the time, puts the drink in the hand and takes the seat again; OnEndState gives both back.
 */
#include "game/guests/seats/ActorDrinkerSitState.h"

#include "engine/base/Random.h"
#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/framework/ActorTempValues.h"
#include "game/actors/holding/PickupHoldModule.h"
#include "game/actors/ik/HeadIKModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/guests/idle/IdleLook.h"
#include "game/guests/points/ActorWorldPoints.h"

namespace fernwick {
namespace {

using States = ActorAnimatorFields::States;
constexpr float Crossfade = 0.2f;

}  // namespace

void ActorDrinkerSitState::Describe(Schema<ActorDrinkerSitState>& schema) {
    schema.Extends<IdleStateBase>()
        .Field("animationDurationLimits", &ActorDrinkerSitState::_animationDurationLimits)
        .Required("drinkPoint", &ActorDrinkerSitState::_drinkPoint)
        .Required("drinkType", &ActorDrinkerSitState::_drinkType);
}

void ActorDrinkerSitState::Inject(Container& services) {
    IdleStateBase::Inject(services);
    services.Fill(_pickupHoldModule, _animatorModule, _worldPoints);
    _headIKModule = services.TryResolve<HeadIKModule>();
}

void ActorDrinkerSitState::OnInitializeState() {
    IdleStateBase::OnInitializeState();
    MoveTargetPointToBody();
}

// ActorSitdownState sets this flag once the guest is down, so a standing guest cannot get in here.
bool ActorDrinkerSitState::CanEnter() const { return _actor && _actor->GetTemp<bool>(ActorTempValues::IsSeated); }

void ActorDrinkerSitState::OnStartState() {
    _animationDuration = Random::StreamOf(*this).Range(_animationDurationLimits.x, _animationDurationLimits.y);
    SetLookWeights(_headIKModule.Get(), 0, DefaultHeadWeightDuringState);
    _actor->SetTemp(ActorTempValues::IsSeated, true);
    // Whole again if it was broken, and held still in the hand, whose claim keeps its body from falling.
    _pickupHoldModule->HoldPickupStill(_drinkType, *_drinkPoint);
    // The sit-down state released the seat when it ended, so it is taken again here through the
    // actor's last point.
    _worldPoints->ReserveLastPoint(*_actor);
}

void ActorDrinkerSitState::OnUpdateState(float deltaTime) {
    _animationDuration = std::max(0.f, _animationDuration - deltaTime);
}

Routine ActorDrinkerSitState::StepByStep() {
    // A drawn time of 0 moves on before any clip is played.
    if (_animationDuration <= 0) {
        StateMachine()->NextActicityState();
        co_return;
    }
    co_await NextFrame();
    while (true) {
        // Varies the pause between sips: an idle clip of 2 s is held for 1 to 6 s.
        const float idleFactor = Random::StreamOf(*this).Range(0.5f, 3.f);
        _animatorModule->CrossFadeInFixedTime(States::SIT_DRINKER_IDLE, Crossfade);
        co_await Seconds(idleFactor * _animatorModule->GetStateDuration(States::SIT_DRINKER_IDLE, Crossfade));
        SetLookWeights(_headIKModule.Get(), -1, ActionHeadWeight);
        _animatorModule->CrossFadeInFixedTime(States::SIT_DRINKER_DRINK, Crossfade);
        co_await Seconds(_animatorModule->GetStateDuration(States::SIT_DRINKER_DRINK, Crossfade));
        SetLookWeights(_headIKModule.Get(), -1, DefaultHeadWeightDuringState);
        // Checked only after a sip. With 10 s to drink and rounds of 7 s, the guest leaves after
        // about 14 s.
        if (_animationDuration <= 0) break;
        co_await NextFrame();
    }
    StateMachine()->NextActicityState();
}

// Mirrors OnStartState: what was taken there, the look, the seat and the drink, is handed back
// here.
void ActorDrinkerSitState::OnEndState() {
    SetLookWeights(_headIKModule.Get(), -1, -1);
    _worldPoints->ReleasePoint(*_actor);
    _pickupHoldModule->HidePickup(*_drinkPoint);
}

}  // namespace fernwick
