/*
 * Plays one of two moves where the guest stands, picked by the Happiness temp value. The flag is
 * cleared when the state is initialised and again after a move has played through, so setting it
 * once gives one twerk. The place reserved in OnStartState is released in OnEndState.
 */
#include "game/guests/short/ActorHappinnessState.h"

#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/framework/ActorBase.h"
#include "game/actors/ik/HeadIKModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/guests/idle/IdleLook.h"
#include "game/guests/points/ActorWorldPoints.h"

namespace fernwick {

namespace {
constexpr float Crossfade = 0.2f;
constexpr float RestSeconds = 2;  ///< In the neutral stance before the move.
constexpr float BodyWeight = 0.05f;
}  // namespace

void ActorHappinnessState::Inject(Container& services) {
    IdleStateBase::Inject(services);
    services.Fill(_actorBase, _animatorModule, _worldPoints);
    _headIKModule = services.TryResolve<HeadIKModule>();
}

void ActorHappinnessState::OnInitializeState() {
    IdleStateBase::OnInitializeState();
    _actorBase->SetTemp(ActorTempValues::Happiness, false);
}

void ActorHappinnessState::OnStartState() {
    IdleStateBase::OnStartState();
    if (_headIKModule) _headIKModule->SetBodyWeight(BodyWeight);
    // It stays on the spot where it stands.
    _worldPoints->ReserveLastPoint(*_actor);
}

Routine ActorHappinnessState::StepByStep() {
    using States = ActorAnimatorFields::States;
    _animatorModule->CrossFadeInFixedTime(States::STRAFE, Crossfade);
    co_await Seconds(RestSeconds);
    // Read after the rest, so a flag set during those two seconds still counts.
    const int move =
        _actorBase->GetTemp<bool>(ActorTempValues::Happiness) ? States::STRIP_TWERK_LONG : States::HANDS_WAHING;
    _animatorModule->CrossFadeInFixedTime(move, Crossfade);
    co_await Seconds(_animatorModule->GetStateDuration(move, Crossfade));
    // Reached only when the move has played to its end; cut short, this state leaves the flag set
    // for the next visit.
    _actorBase->SetTemp(ActorTempValues::Happiness, false);
    StateMachine()->NextActicityState();
}

void ActorHappinnessState::OnEndState() {
    IdleStateBase::OnEndState();
    SetLookWeights(_headIKModule, -1, -1);
    _worldPoints->ReleasePoint(*_actor);
}

}  // namespace fernwick
