#include "game/guests/idle/ReturnToIdleState.h"

#include "engine/physics/RigidBody.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/locomotion/LocomotionAnimatorModule.h"
#include "game/actors/references/BodyReferencesModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/guests/idle/IdleStateBase.h"

namespace fernwick {

void ReturnToIdleState::Inject(Container& services) {
    services.Fill(_actor, _locomotionModule, _animatorModule);
    _bodyReferencesModule = services.TryResolve<BodyReferencesModule>();
}

// The guest's own class names its idle state only later; this keeps the one that the scene gave, if that has a point.
void ReturnToIdleState::OnInitializeState() { targetPoint = IdlePoint(); }

Ref<SceneObject> ReturnToIdleState::IdlePoint() const { return HomePointOf(*StateMachine(), *_actor); }

void ReturnToIdleState::OnStartState() {
    _actor->SetTemp(ActorTempValues::HasBeenInFightState, false);
    // A scene whose idle state has no point leaves the guest's own to be found now.
    if (!targetPoint) targetPoint = IdlePoint();
    if (targetPoint) {
        if (_bodyReferencesModule) {
            if (const Ref<RigidBody> body = _bodyReferencesModule->Rigidbody()) body->SetKinematic(true);
        }
        _animatorModule->Owner().SetWorldPose(targetPoint->WorldPose());
    } else {
        Log::Warning("{} has no idle point to go back to", _actor->Owner().Path());
    }
    _locomotionModule->SetRVOEnabled(true);
    _locomotionModule->SetEnabled(true);
    _isDestinationReached = true;
    _locomotionModule->Stop();
    _restart = StateMachine()->StartRoutine(RestartActivitiesRoutine());
}

Routine ReturnToIdleState::RestartActivitiesRoutine() {
    co_await NextFrame();
    StateMachineModule& machine = *StateMachine();
    // One with no activities would otherwise stay in this state for good.
    if (machine.ActiveStates().empty()) {
        if (const Ref<StateBase> first = machine.FirstState()) machine.ChangeState(*first);
        co_return;
    }
    machine.SetActivityStateIndex(0);
    machine.CurrentActicityState();
}

void ReturnToIdleState::OnEndState() {
    _restart.Stop();
    _restart = {};
}

}  // namespace fernwick
