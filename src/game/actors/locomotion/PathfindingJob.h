#pragma once

#include <span>

#include "engine/base/Math.h"

namespace fernwick {

using engine::Vec3;

/// What the path service knows of one walker during a physics step. The points belong to the walker's path.
struct PathfindingEntityData {
    Vec3 position;
    Vec3 target;
    float targetDistance = 0;
    int pathLength = 0;
    const Vec3* pathPoints = nullptr;
    Vec3 nearestPoint;
    int nearestSegmentIndex = 0;
    Vec3 avangardPoint;
};

/// For each walker, the point of its path nearest to it and the point `targetDistance` further along.
struct PathfindingJob {
    std::span<PathfindingEntityData> entityData;

    void Run(int entityIndex) const;

    /// The point `distanceAhead` along the path from `startPoint`, which lies on the segment that starts at
    /// `startIndex`; the path's end when it is shorter than that.
    static Vec3 FindPointAhead(std::span<const Vec3> points, int startIndex, Vec3 startPoint, float distanceAhead);
};

}  // namespace fernwick
