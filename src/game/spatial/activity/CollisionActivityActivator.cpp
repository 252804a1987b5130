/*
 * Turns a collision on the chosen layer into a wake of the controller on the same object, then
 * asks for sleep once the delay has run out. The controller must be on the object, as each
 * accepted bump goes straight to it.
 */
#include "game/spatial/activity/CollisionActivityActivator.h"

#include "engine/physics/PhysicsBody.h"

namespace fernwick {

void CollisionActivityActivator::Describe(Schema<CollisionActivityActivator>& schema) {
    schema.Field("cooldownDuration", &CollisionActivityActivator::_cooldownDuration)
        .Field("autoDeactivateDelay", &CollisionActivityActivator::_autoDeactivateDelay)
        .Field("collisionLayer", &CollisionActivityActivator::_collisionLayer);
}

void CollisionActivityActivator::Awake() {
    _activityController = GetComponent<ObjectActivityController>();
    _collisionLayerID = Layers::Index(_collisionLayer);
    // Asleep, the object is kinematic, and so are the limbs of a guest who walks: unasked, the two would never meet.
    if (const Ref<PhysicsBody> body = GetComponent<PhysicsBody>()) body->SetHearKinematicContacts(true);
}

void CollisionActivityActivator::OnCollisionEnter(const Collision& collision) {
    if (collision.OtherObject().Layer() != _collisionLayerID) return;
    if (Time::Now() - _lastActivationTime < _cooldownDuration) return;

    _lastActivationTime = Time::Now();
    // Done even when it is awake already, so that a sleep under way does not end the bump's effect
    // early.
    _activityController->DisableDeactivationCoroutines();
    if (!_activityController->IsActive()) _activityController->ActivateObject();
    // Each accepted bump starts the wait afresh: with a delay of 8, bumps at 0 and 5 seconds bring
    // the sleep request at 13.
    if (_autoDeactivateDelay > 0) RestartRoutine(_autoDeactivate, AutoDeactivateRoutine());
}

Routine CollisionActivityActivator::AutoDeactivateRoutine() {
    co_await Seconds(_autoDeactivateDelay);
    if (_activityController->IsActive() && !_activityController->IsCatNearby())
        _activityController->DeactivateObject(false, true);
}

}  // namespace fernwick
