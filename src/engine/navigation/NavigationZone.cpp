/*
 * Turns the zone's box, as its object's transform places it, into a four-cornered footprint with a
 * height range for the mesh build.
 */
#include "engine/navigation/NavigationZone.h"

#include "engine/base/Geometry.h"

namespace engine {

void NavigationZone::Describe(Schema<NavigationZone>& schema) {
    schema.Field("size", &NavigationZone::_size)
        .Field("blocked", &NavigationZone::_blocked)
        .Field("penalty", &NavigationZone::_penalty);
}

NavMeshZone NavigationZone::InWorld() const {
    // For a size of (4, 2, 6), corner(1, -1) starts at (2, 0, -3) in the object's space.
    const auto corner = [this](float x, float z) { return Owner().TransformPoint(_size * Vec3(x, 0, z) / 2.0f); };
    const Bounds bounds = Bounds::FromCenterSize({}, _size).Transformed(Owner().LocalToWorld());
    return {.footprint = {corner(-1, -1), corner(-1, 1), corner(1, 1), corner(1, -1)},
            .bottom = bounds.Min().y,
            .top = bounds.Max().y,
            .blocked = _blocked,
            .penalty = _penalty};
}

}  // namespace engine
