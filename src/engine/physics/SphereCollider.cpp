/*
 * Describes a sphere's radius and builds its scaled shape.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/physics/simulation/Fixture.h"

namespace engine {

void SphereCollider::Describe(Schema<SphereCollider>& schema) {
    schema.Extends<Collider>().Field("radius", &SphereCollider::_radius);
}

// The largest axis scales the radius, so the shape stays round: 0.5 at scale (1, -3, 2) gives 1.5.
physics::Geometry SphereCollider::GeometryAt(Vec3 scale) const {
    return {physics::ConvexShape::Sphere(_radius * MaxComponent(Abs(scale)))};
}

}  // namespace engine
