/*
 * Tests a world point against a zone's footprint by taking it into the zone's local frame and
 * comparing x and z alone with the half extent.
 */
#include "game/quests/tasks/DistanceCheckAreaZoneExtensions.h"

#include <cmath>

#include "game/spatial/distance/DistanceCheckArea.h"

namespace fernwick {

bool DistanceCheckAreaZoneExtensions::ContainsHorizontally(const DistanceCheckArea& zone, Vec3 worldPosition) {
    const Vec3 local = zone.Owner().InverseTransformPoint(worldPosition);
    // Edges count as inside. A local point (0.4, 0.4) is within the box, but not the disc: 0.16 +
    // 0.16 = 0.32 is over 0.25.
    if (zone.FormType() == AreaFormType::Box) return std::abs(local.x) <= HalfExtent && std::abs(local.z) <= HalfExtent;
    return local.x * local.x + local.z * local.z <= HalfExtent * HalfExtent;
}

}  // namespace fernwick
