/*
 * Decides when one bone's colliders, rigid body and pickup take part in physics. The ragdoll flag
 * and the imposter state both feed RefreshColliderState, which works the result out afresh from
 * the current values, so the order in which the two change does not matter. ToggleKinematic is
 * separate: it changes how the body moves, not what it collides with.
 */
#include "game/actors/body/ragdoll/ActorBone.h"

#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/RigidBody.h"
#include "game/actors/culling/ImposterModule.h"
#include "game/actors/framework/Actor.h"
#include "game/grab/pickups/Pickup.h"

namespace fernwick {
namespace {

// A limb needs few iterations, and a body that settles early costs nothing.
constexpr int LimpSolverIterations = 1;
constexpr float LimpSleepThreshold = 0.1f;

}  // namespace

void ActorBone::Describe(Schema<ActorBone>& schema) {
    schema.Field("root", &ActorBone::_root)
        .Field("keepColliderWhileStanding", &ActorBone::_keepColliderWhileStanding)
        .Field("queryOnlyWhileStanding", &ActorBone::_queryOnlyWhileStanding)
        .Field("configurableJoint", &ActorBone::_configurableJoint)
        .Field("rb", &ActorBone::_rb)
        .Field("colliders", &ActorBone::_colliders)
        .Field("pickup", &ActorBone::_pickup);
}

void ActorBone::Inject(Container& services) {
    _actor = services.TryResolve<fernwick::Actor>();
    _imposterModule = services.TryResolve<ImposterModule>();
}

void ActorBone::Awake() {
    // References set in the settings win; the lookups fill only those left empty.
    if (!_rb) _rb = GetComponent<engine::RigidBody>();
    if (_colliders.empty()) _colliders = GetComponents<Collider>();
    if (!_pickup) _pickup = GetComponent<fernwick::Pickup>();
    if (!_configurableJoint) _configurableJoint = GetComponent<ConfigurableJoint>();
    if (_imposterModule) {
        _imposterModule->OnImposterActivated.Add(this, &ActorBone::RefreshColliderState);
        _imposterModule->OnImposterDeactivated.Add(this, &ActorBone::RefreshColliderState);
    }
    // The events tell only of later changes, so the starting state is set here.
    RefreshColliderState();
}

void ActorBone::OnDestroy() {
    if (!_imposterModule) return;
    _imposterModule->OnImposterActivated.Remove(this, &ActorBone::RefreshColliderState);
    _imposterModule->OnImposterDeactivated.Remove(this, &ActorBone::RefreshColliderState);
}

bool ActorBone::IsImposter() const { return _imposterModule && _imposterModule->IsImposter(); }

void ActorBone::UpdateReferences() {
    // Replaces configured references too, where Awake fills only empty ones; the joint is kept.
    _rb = GetComponent<engine::RigidBody>();
    _colliders = GetComponents<Collider>();
    _pickup = GetComponent<fernwick::Pickup>();
}

void ActorBone::RefreshColliderState() {
    // Being an imposter outweighs both other flags: even a limp bone then has its colliders off.
    const bool on = !IsImposter() && (_ragdollActive || _keepColliderWhileStanding);
    if (_rb) {
        _rb->SetDetectCollisions(on);
        if (_queryOnlyWhileStanding) _rb->SetQueryOnly(!_ragdollActive);
    }
    for (const Ref<Collider>& collider : _colliders) {
        if (collider) collider->SetEnabled(on);
    }
    // The pickup follows the imposter state alone, so it stays enabled on a standing guest whose
    // bone colliders are off.
    if (_pickup) _pickup->SetEnabled(!IsImposter());
}

void ActorBone::SetRagdollActive(bool isActive) {
    _ragdollActive = isActive;
    RefreshColliderState();
}

void ActorBone::ToggleKinematic(bool isKinematic) {
    if (!_rb) return;
    _rb->SetKinematic(isKinematic);
    // The settings below matter only to a body that physics is about to move.
    if (isKinematic) return;
    _rb->ResetInertiaTensor();
    _rb->Sleep();
    _rb->Stop();
    _rb->SetSolverIterations(LimpSolverIterations);
    _rb->SetSleepThreshold(LimpSleepThreshold);
}

}  // namespace fernwick
