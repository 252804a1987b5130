/*
 * Switches the body's inertia on the main grip's grab and release events.
 */
#include "game/grab/helpers/PickupTensor.h"

namespace fernwick {

void PickupTensor::Describe(Schema<PickupTensor>& schema) {
    schema.Field("tensor", &PickupTensor::_tensor).Field("rotationTensor", &PickupTensor::_rotationTensor);
}

// Needs a rigid body, and a pickup that already has its main grip.
void PickupTensor::Start() {
    _rigidbody = GetComponent<RigidBody>();
    GripBase& grip = *GetComponent<Pickup>()->MainGrip();
    grip.OnGrab.Add(this, &PickupTensor::OnGrab);
    grip.OnUngrab.Add(this, &PickupTensor::OnUngrab);
}

void PickupTensor::OnUngrab(bool fromRegrab) {
    // A regrab keeps the fixed tensor through the release.
    if (!fromRegrab) _rigidbody->ResetInertiaTensor();
}

}  // namespace fernwick
