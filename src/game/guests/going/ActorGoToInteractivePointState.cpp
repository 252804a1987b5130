#include "game/guests/going/ActorGoToInteractivePointState.h"

#include "game/actors/framework/Actor.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/guests/going/GoingStates.h"
#include "game/guests/points/ActorWorldPoints.h"

namespace fernwick {

void ActorGoToInteractivePointState::Describe(Schema<ActorGoToInteractivePointState>& schema) {
    schema.Extends<StateBase>().Field("useStepByStep", &ActorGoToInteractivePointState::_useStepByStep);
}

void ActorGoToInteractivePointState::Inject(Container& services) { services.Fill(_actor, _worldPoints); }

Routine ActorGoToInteractivePointState::StepByStep() {
    static_cast<void>(_actor->GetTemp<bool>(ActorTempValues::TakePickup));
    // The club has no way out, so a guest without a walk to the door simply gets on with its evening.
    ChangeStateOrGoOn(*StateMachine(), int(ActorStates::GoToDespawnPoint), false);
    co_return;
}

void ActorGoToInteractivePointState::OnEndState() { _worldPoints->ReleasePoint(*_actor); }

}  // namespace fernwick
