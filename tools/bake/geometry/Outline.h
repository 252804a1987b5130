#pragma once

#include <span>
#include <vector>

#include "bake/geometry/PolyMesh.h"

namespace bake {

using Contour = std::vector<Vec2>;

/// A flat figure. Outer contours run from +X towards +Y, holes the other way.
using Outline = std::vector<Contour>;

float SignedArea(const Contour& contour);

/// Negative inside the figure.
float SignedDistance(const Outline& outline, Vec2 point);

/// Triangles that cover what the loops enclose, using every point of theirs. Seen from the side that the normal
/// points to, holes run against their outer loop; loops may overlap.
PolyMesh FillLoops(const std::vector<std::vector<Vec3>>& loops, Vec3 normal);

/// A point of a line that is still to be smoothed. `mark` tells the caller where it came from afterwards.
struct PathPoint {
    Vec3 position;
    float rounding = 0;  ///< How far from the corner its curve starts.
    float mark = 0;      ///< The index of the given point, with a fraction on the way to the next.
};
using Path = std::vector<PathPoint>;

/// Replaces each corner that has a rounding by a curve of so many segments.
Path RoundCorners(const Path& path, bool closed, int segments);

/// A curve through all the points, with so many segments from each to the next.
Path CurveThrough(const Path& path, bool closed, int segments);

}  // namespace bake
