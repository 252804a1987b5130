/*
 * Describes a mesh collider's content and builds its geometry.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/physics/simulation/Fixture.h"

namespace engine {

void MeshCollider::Describe(Schema<MeshCollider>& schema) {
    schema.Extends<Collider>().Required("mesh", &MeshCollider::_mesh).Field("convex", &MeshCollider::_convex);
}

physics::Geometry MeshCollider::GeometryAt(Vec3 scale) const {
    if (!_mesh) return {physics::ConvexShape::Sphere(0)};
    // A mesh of bare points is wrapped too, since it has no triangles to use.
    return IsConvex() ? physics::Geometry::Wrapping(_mesh, scale) : physics::Geometry::Triangles(_mesh, scale);
}

}  // namespace engine
