#include "engine/physics/CapsuleCollider.h"

#include "engine/physics/simulation/Fixture.h"

namespace engine {

void CapsuleCollider::Describe(Schema<CapsuleCollider>& schema) {
    schema.Extends<Collider>()
        .Field("radius", &CapsuleCollider::_radius)
        .Field("height", &CapsuleCollider::_height)
        .Field("axis", &CapsuleCollider::_axis);
}

physics::Geometry CapsuleCollider::GeometryAt(Vec3 scale) const {
    return physics::Geometry::Capsule(_radius, _height, _axis, scale);
}

}  // namespace engine
