/*
 * Advances a rigid body's rotation by a share of a turn in each physics step.
 */
#include "game/props/physics/PhysicRotator.h"

namespace fernwick {

void PhysicRotator::Describe(Schema<PhysicRotator>& schema) {
    schema.Field("rotateSpeed", &PhysicRotator::_rotateSpeed);
}

void PhysicRotator::Awake() { _rigidbody = GetComponent<RigidBody>(); }

void PhysicRotator::FixedUpdate() {
    if (!_rigidbody) return;
    const Quat current = _rigidbody->Rotation();
    // At 5 turns a second, a delta of 0.02 s gives 36 degrees. Multiplying on the right makes the
    // axis the body's own.
    _rigidbody->MoveRotation(current * AngleAxis(_rotateSpeed * 360 * Time::DeltaTime(), Vector::Up));
}

}  // namespace fernwick
