/*
 * Listens to the guest's state machine and, as a knockout is about to end, gathers the objects of
 * the ragdoll's bodies and has the balloons tied to them disconnected.
 */
#include "game/actors/body/balloons/BalloonKnockoutDisconnectModule.h"

#include "engine/physics/RigidBody.h"
#include "game/actors/body/ragdoll/ActorBone.h"
#include "game/actors/body/ragdoll/RagdollModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/framework/IBalloonConnections.h"
#include "game/actors/states/StateMachineModule.h"

namespace fernwick {

void BalloonKnockoutDisconnectModule::Inject(Container& services) {
    services.Fill(_actor);
    _balloonConnectionResolver = services.TryResolve<IBalloonConnections>();
}

void BalloonKnockoutDisconnectModule::InitializeModule() {
    _stateMachineModule = _actor->TryGetModule<StateMachineModule>();
    _ragdollModule = _actor->TryGetModule<RagdollModule>();
    // A guest without a state machine is never listened to, and OnDestroy skips the removal by the
    // same test.
    if (_stateMachineModule)
        _stateMachineModule->BeforeStateChanged.Add(this, &BalloonKnockoutDisconnectModule::BeforeStateChanged);
}

void BalloonKnockoutDisconnectModule::OnDestroy() {
    if (_stateMachineModule)
        _stateMachineModule->BeforeStateChanged.Remove(this, &BalloonKnockoutDisconnectModule::BeforeStateChanged);
}

void BalloonKnockoutDisconnectModule::BeforeStateChanged() {
    // Raised before the change, so Knockout here means the state being left, not entered. Without
    // a ragdoll or a balloon resolver there is nothing to do.
    if (!_stateMachineModule->IsState(ActorStates::Knockout) || !_ragdollModule || !_balloonConnectionResolver) return;
    _bones.clear();
    // Bones without a rigid body are passed over.
    for (const Ref<ActorBone>& bone : _ragdollModule->Bones())
        if (bone && bone->RigidBody()) _bones.push_back(&bone->RigidBody()->Owner());
    _balloonConnectionResolver->UnconnectAllConnectedTo(_bones, true);
}

}  // namespace fernwick
