#pragma once

#include "bake/geometry/Cutting.h"

namespace bake {

/// Triangles that share their corners.
struct IndexedSurface {
    std::vector<Vec3> points;
    std::vector<std::array<int, 3>> triangles;
};

/// The way a field rises, measured over the given distance to either side.
Vec3 FieldNormal(const Field& field, Vec3 point, float step);

/// A fine, even mesh of the field's surface, which must lie within the bounds. Features under a cell may vanish.
IndexedSurface MeshField(const Field& field, const Bounds& bounds, float cell);

float SurfaceArea(const IndexedSurface& surface);

}  // namespace bake
