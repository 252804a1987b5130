#pragma once

#include <vector>

#include "engine/base/Math.h"

namespace engine {

enum class PathStatus {
    Complete,  ///< It ends on the walkable point nearest to the goal.
    Partial,   ///< The goal is on ground that cannot be reached; it ends as near as one can get.
    Failed,    ///< There is no ground near the start. It has no points.
};

/// The corners of a walk, from the walkable point nearest to its start. Unless it failed it has at least two.
struct NavPath {
    PathStatus status = PathStatus::Failed;
    std::vector<Vec3> points;

    bool Failed() const { return status == PathStatus::Failed; }
    float Length() const;
};

}  // namespace engine
