#pragma once

#include "bake/geometry/PolyMesh.h"

namespace bake {

/// Gives triangles UVs that share one square without overlapping, all at much the same scale.
void Unwrap(const std::vector<Face*>& triangles);

/// Projects each face along the axis that it faces most, for a texture that repeats every `tileSize` metres.
void ProjectUvs(PolyMesh& mesh, float tileSize);

}  // namespace bake
