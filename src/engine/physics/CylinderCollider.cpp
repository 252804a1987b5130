/*
 * Passes the inherited radius, height and axis on as a cylinder, leaving the scale for the
 * geometry to apply.
 */
#include "engine/physics/CylinderCollider.h"

#include "engine/physics/simulation/Fixture.h"

namespace engine {

void CylinderCollider::Describe(Schema<CylinderCollider>& schema) { schema.Extends<RoundCollider>(); }

physics::Geometry CylinderCollider::GeometryAt(Vec3 scale) const {
    return physics::Geometry::Cylinder(Radius(), Height(), GetAxis(), scale);
}

}  // namespace engine
