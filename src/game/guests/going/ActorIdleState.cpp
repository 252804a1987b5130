/*
 * Holds the guest's last point while the state lasts and, when the routine is on, asks for the
 * vomiting state after half a second.
 */
#include "game/guests/going/ActorIdleState.h"

#include "game/actors/framework/Actor.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/guests/going/GoingStates.h"
#include "game/guests/points/ActorWorldPoints.h"

namespace fernwick {

void ActorIdleState::Describe(Schema<ActorIdleState>& schema) {
    schema.Extends<StateBase>().Field("useStepByStep", &ActorIdleState::_useStepByStep);
}

void ActorIdleState::Inject(Container& services) {
    services.Fill(_actor);
    _worldPoints = services.TryResolve<ActorWorldPoints>();
}

void ActorIdleState::OnStartState() {
    // A guest that gave up its last walk has had this value emptied, so it takes no point here.
    if (_worldPoints && _actor->GetTemp<Ref<SceneObject>>(ActorTempValues::LastStayPoint))
        _worldPoints->TakeLastPoint(*_actor);
}

Routine ActorIdleState::StepByStep() {
    co_await Seconds(0.5f);
    // The state is expected, so an actor without it gets a warning and goes on to its next
    // activity.
    ChangeStateOrGoOn(*StateMachine(), int(ActorStates::StartVomit));
}

void ActorIdleState::OnEndState() {
    if (_worldPoints) _worldPoints->ReleasePoint(*_actor);
}

}  // namespace fernwick
