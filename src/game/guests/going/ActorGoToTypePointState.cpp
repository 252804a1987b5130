/*
 * Takes a point of the configured type, walks there and asks for the next activity. The point is
 * released both in the routine and in the end hook, so a state that ends in mid-walk doesn't keep
 * it.
 */
#include "game/guests/going/ActorGoToTypePointState.h"

#include "game/actors/framework/Actor.h"
#include "game/actors/locomotion/LocomotionAnimatorModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/guests/going/GoingStates.h"
#include "game/guests/points/ActorWorldPoints.h"

namespace fernwick {

void ActorGoToTypePointState::Describe(Schema<ActorGoToTypePointState>& schema) {
    schema.Extends<StateBase>()
        .Field("useStepByStep", &ActorGoToTypePointState::_useStepByStep)
        .Field("pointType", &ActorGoToTypePointState::_pointType);
}

void ActorGoToTypePointState::Inject(Container& services) { services.Fill(_actor, _locomotion, _worldPoints); }

Routine ActorGoToTypePointState::StepByStep() {
    _lastPoint = _worldPoints->TakeTypePoint(*_actor, _pointType);
    if (_lastPoint) {
        bool arrived = false;
        co_await WalkToPoint(_locomotion, *_lastPoint, *_worldPoints, *_actor, arrived);
        // Released before the next activity is asked for, so the point is already free when that
        // one looks for its own.
        _worldPoints->ReleasePoint(*_actor);
    } else {
        // No free point of the kind: the guest goes on to what comes next instead.
        co_await NextFrame();
    }
    StateMachine()->NextActicityState();
}

// After a finished walk this is a second release; it matters when the walk was cut short.
void ActorGoToTypePointState::OnEndState() { _worldPoints->ReleasePoint(*_actor); }

}  // namespace fernwick
