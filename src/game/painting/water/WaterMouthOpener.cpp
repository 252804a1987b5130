/*
 * Turns a hit close enough to the origin into torque on a body, and ignores the rest.
 */
#include "game/painting/water/WaterMouthOpener.h"

namespace fernwick {

void WaterMouthOpener::Describe(Schema<WaterMouthOpener>& schema) {
    schema.Required("rigidbody", &WaterMouthOpener::_rigidbody)
        .Required("origin", &WaterMouthOpener::_origin)
        .Field("torque", &WaterMouthOpener::_torque)
        .Field("maxDistance", &WaterMouthOpener::_maxDistance);
}

void WaterMouthOpener::RecieveWater(Ref<RigidBody>, Vec3 point, Vec3, float force) {
    if (Distance(point, _origin->Position()) > _maxDistance || !_rigidbody) return;
    // The torque is negated: 2 about an axis with a force of 0.5 pushes by -1.
    _rigidbody->AddTorque(-_torque * force, ForceMode::Force);
}

}  // namespace fernwick
