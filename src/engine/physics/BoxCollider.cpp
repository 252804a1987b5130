/*
 * Gives a collider its box, handing over half extents: size 2 at scale 3 reaches 3 from the
 * centre.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/simulation/Fixture.h"

namespace engine {

void BoxCollider::Describe(Schema<BoxCollider>& schema) {
    schema.Extends<Collider>().Field("size", &BoxCollider::_size);
}

physics::Geometry BoxCollider::GeometryAt(Vec3 scale) const {
    return {physics::ConvexShape::Box(_size * scale / 2.0f)};
}

}  // namespace engine
