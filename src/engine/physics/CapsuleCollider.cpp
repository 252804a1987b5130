/*
 * Builds a capsule from the radius, height and axis of RoundCollider, leaving the scaling to
 * physics::Geometry::Capsule.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/physics/simulation/Fixture.h"

namespace engine {

void CapsuleCollider::Describe(Schema<CapsuleCollider>& schema) { schema.Extends<RoundCollider>(); }

physics::Geometry CapsuleCollider::GeometryAt(Vec3 scale) const {
    return physics::Geometry::Capsule(Radius(), Height(), GetAxis(), scale);
}

}  // namespace engine
