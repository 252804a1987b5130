#include "game/actors/body/knockout/ActorKnockoutState.h"

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/actors/body/ragdoll/ActorBone.h"
#include "game/actors/body/ragdoll/RagdollModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/references/BodyReferencesModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/grab/pickups/Pickup.h"

namespace fernwick {

void ActorKnockoutState::Describe(Schema<ActorKnockoutState>& schema) {
    schema.Extends<StateBase>()
        .Field("boneHitSourceTag", &ActorKnockoutState::_boneHitSourceTag)
        .Field("checkTime", &ActorKnockoutState::_checkTime)
        .Field("ragdollIncludeLayers", &ActorKnockoutState::_ragdollIncludeLayers);
}

void ActorKnockoutState::Inject(Container& services) { services.Fill(_actor, _bodyReferences, _ragdollModule); }

void ActorKnockoutState::SetLocomotionActive(bool active) const {
    if (const Ref<RigidBody> rigidbody = _bodyReferences->Rigidbody()) rigidbody->SetKinematic(!active);
    for (const Ref<Collider>& collider : _bodyReferences->LocomotionColliders()) {
        if (collider) collider->SetEnabled(active);
    }
}

void ActorKnockoutState::ToggleRagdollIncludeLayers(bool isEnabled) const {
    if (_ragdollIncludeLayers == LayerMask()) return;
    for (const Ref<ActorBone>& bone : _ragdollModule->Bones()) {
        const Ref<RigidBody> body = bone->RigidBody();
        if (!body) continue;
        body->SetIncludeLayers(isEnabled ? body->IncludeLayers() | _ragdollIncludeLayers
                                         : body->IncludeLayers() & ~_ragdollIncludeLayers);
    }
}

void ActorKnockoutState::OnStartState() {
    _actor->SetTemp(ActorTempValues::IsSeated, false);
    _actor->SetTemp(ActorTempValues::IsPlayerCausedKnockout, false);
    _isSetUp = false;
    SetLocomotionActive(false);

    _ragdollModule->ActivateRagdoll();
    ToggleRagdollIncludeLayers(true);
    for (const Ref<ActorBone>& bone : _ragdollModule->Bones()) {
        bone->Owner().SetTag(_boneHitSourceTag);
        bone->SetRagdollActive(true);
    }
    _checkTimer = 0;
    _isSetUp = true;
    _actor->SetTemp(ActorTempValues::KnockoutsCount, _actor->GetTemp<int>(ActorTempValues::KnockoutsCount) + 1);
    OnStateStarted();
}

bool ActorKnockoutState::IsBodyHeld() const {
    return std::ranges::any_of(_bodyReferences->Pickups(),
                               [](const Ref<Pickup>& pickup) { return pickup && pickup->CheckIsGrabbed(); });
}

void ActorKnockoutState::OnUpdateState(float deltaTime) {
    if (!_isSetUp) return;
    _checkTimer += deltaTime;
    // Carrying the body keeps the guest down.
    if (IsBodyHeld()) _checkTimer = 0;
    if (_checkTime < 0 || _checkTimer < _checkTime) return;
    if (StateMachine()->GetStateById(static_cast<int>(ActorStates::Standup)))
        StateMachine()->ChangeState(ActorStates::Standup);
}

void ActorKnockoutState::OnEndState() {
    SetLocomotionActive(true);
    _isSetUp = false;
    for (const Ref<ActorBone>& bone : _ragdollModule->Bones()) {
        bone->Owner().SetTag("");
        bone->SetRagdollActive(false);
    }
    ToggleRagdollIncludeLayers(false);
    _ragdollModule->DeactivateRagdoll();
    OnStateEnded();
}

}  // namespace fernwick
