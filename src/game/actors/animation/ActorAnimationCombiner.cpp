/*
 * Connects a gesture player to the start and end of its actor's walk to an observation point.
 * `Awake` finds the actor, the start-up routine looks up its modules and subscribes, and
 * `OnDestroy` unsubscribes. Derived classes supply what happens at either end of the walk.
 */
#include "game/actors/animation/ActorAnimationCombiner.h"

#include "engine/base/Random.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/states/IStateNotifier.h"
#include "game/actors/states/StateMachineModule.h"

namespace fernwick {

// `TappingAnimation` waits for one of these before and another after each round, so two successive
// gestures can be up to 10 s apart.
float ActorAnimationCombiner::RandomPause() { return Random::Range(0.f, 5.f); }

void ActorAnimationCombiner::Awake() { _actor = GetComponent<Actor>(); }

// The actor's modules are all started by then.
Routine ActorAnimationCombiner::StartUpRoutine() {
    co_await Seconds(0.5f);
    _actorStateMachineModule = _actor->GetModule<StateMachineModule>();
    _actorAnimatorModule = _actor->GetModule<AnimatorModule>();
    // Called before subscribing, so a derived class is set up before its first `OnStartWalk`.
    OnInitialized();
    const Ref<StateBase> walk = _actorStateMachineModule->GetStateById(int(ActorStates::GoToObservePoint));
    _actorGoToObservePointState = walk ? walk.As<IStateNotifier>() : nullptr;
    if (_actorGoToObservePointState) {
        _actorGoToObservePointState->OnStateStart().Add(this, &ActorAnimationCombiner::OnStartWalk);
        _actorGoToObservePointState->OnStateEnd().Add(this, &ActorAnimationCombiner::OnEndWalk);
    }
    isInitialized = true;
}

void ActorAnimationCombiner::OnDestroy() {
    // Null when no such walk was found, or when the object is destroyed before the start-up
    // routine has got that far.
    if (!_actorGoToObservePointState) return;
    _actorGoToObservePointState->OnStateStart().Remove(this, &ActorAnimationCombiner::OnStartWalk);
    _actorGoToObservePointState->OnStateEnd().Remove(this, &ActorAnimationCombiner::OnEndWalk);
}

}  // namespace fernwick
