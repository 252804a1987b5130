#include "engine/physics/CylinderCollider.h"

#include "engine/physics/simulation/Fixture.h"

namespace engine {

void CylinderCollider::Describe(Schema<CylinderCollider>& schema) {
    schema.Extends<Collider>()
        .Field("radius", &CylinderCollider::_radius)
        .Field("height", &CylinderCollider::_height)
        .Field("axis", &CylinderCollider::_axis);
}

physics::Geometry CylinderCollider::GeometryAt(Vec3 scale) const {
    return physics::Geometry::Cylinder(_radius, _height, _axis, scale);
}

}  // namespace engine
