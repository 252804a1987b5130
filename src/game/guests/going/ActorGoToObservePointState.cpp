/*
 * Takes an observe point, walks to it and asks for the next activity, with start and end events
 * raised for listeners around it. Whether the guest arrives, gives up or finds no point, the
 * routine ends in the same request. Releasing the point is left to the end hook.
 */
#include "game/guests/going/ActorGoToObservePointState.h"

#include "game/actors/framework/Actor.h"
#include "game/actors/ik/HeadIKModule.h"
#include "game/actors/locomotion/LocomotionAnimatorModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/guests/going/GoingStates.h"
#include "game/guests/idle/IdleLook.h"
#include "game/guests/points/ActorWorldPoints.h"

namespace fernwick {

void ActorGoToObservePointState::Describe(Schema<ActorGoToObservePointState>& schema) {
    schema.Extends<StateBase>()
        .Field("useStepByStep", &ActorGoToObservePointState::_useStepByStep)
        .Field("turnAtEnd", &ActorGoToObservePointState::_turnAtEnd)
        .Field("areaZoneTypes", &ActorGoToObservePointState::_areaZoneTypes);
}

void ActorGoToObservePointState::Inject(Container& services) {
    services.Fill(_actor, _locomotion, _worldPoints);
    _headIK = services.TryResolve<HeadIKModule>();
}

void ActorGoToObservePointState::OnStartState() {
    SetLookWeights(_headIK, 0, 0.5f);
    _onStateStart();
}

Routine ActorGoToObservePointState::StepByStep() {
    const Ref<SceneObject> point = _worldPoints->TakeObservePoint(*_actor, _areaZoneTypes);
    if (point) {
        // Needed only because the walk reports through it; it isn't read, since the guest moves on
        // either way.
        bool arrived = false;
        co_await WalkToPoint(_locomotion, *point, *_worldPoints, *_actor, arrived, _turnAtEnd);
    } else {
        // Every point is taken: rather than stand about, the guest gets on with something else.
        co_await NextFrame();
    }
    StateMachine()->NextActicityState();
}

void ActorGoToObservePointState::OnEndState() {
    // The point is let go before the end event, so listeners run after the release. A walk given
    // up has released it already.
    _worldPoints->ReleasePoint(*_actor);
    _onStateEnd();
}

}  // namespace fernwick
