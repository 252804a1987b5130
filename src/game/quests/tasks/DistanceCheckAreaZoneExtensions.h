#pragma once

#include "game/core/Game.h"

namespace fernwick {

class DistanceCheckArea;

/// Whether a point stands on a zone's footprint: the zone's own position, turn and scale apply, its height does not.
/// A box zone is a unit square in its own frame, a sphere zone a unit disc (so its scale is its diameter).
struct DistanceCheckAreaZoneExtensions {
    static constexpr float HalfExtent = 0.5f;

    static bool ContainsHorizontally(const DistanceCheckArea& zone, Vec3 worldPosition);
};

}  // namespace fernwick
