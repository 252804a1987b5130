/*
 * Registers the radius, height and axis that round colliders share, on top of what Collider
 * describes.
 */
#include "engine/physics/RoundCollider.h"

namespace engine {

void RoundCollider::Describe(Schema<RoundCollider>& schema) {
    schema.Extends<Collider>()
        .Field("radius", &RoundCollider::_radius)
        .Field("height", &RoundCollider::_height)
        .Field("axis", &RoundCollider::_axis);
}

}  // namespace engine
