/*
 * Subtracts the reference object's velocity, taken from its change of position over one fixed
 * step, from the rigid body's velocity.
 */
#include "game/grab/rig/HandSwingVelocity.h"

namespace fernwick {

void HandSwingVelocity::Describe(Schema<HandSwingVelocity>& schema) {
    schema.Field("referenceTransform", &HandSwingVelocity::_referenceTransform);
}

void HandSwingVelocity::Awake() {
    _rigidbody = GetComponent<RigidBody>();
    if (!_referenceTransform) _referenceTransform = Owner().Root();
    _previousReferencePosition = _referenceTransform->Position();
}

void HandSwingVelocity::FixedUpdate() {
    if (!_rigidbody || !_referenceTransform) return;
    const Vec3 position = _referenceTransform->Position();
    // std::exchange stores the new position and hands back the old one. With a step of 0.02 s, a
    // move of 0.02 m gives 1 m/s.
    const Vec3 referenceVelocity = (position - std::exchange(_previousReferencePosition, position)) / Time::FixedStep;
    _swingVelocity = _rigidbody->Velocity() - referenceVelocity;
}

}  // namespace fernwick
