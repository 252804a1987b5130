#pragma once

#include "bake/geometry/RayTree.h"

namespace bake {

struct OcclusionSettings {
    float reach = 0.3f;  ///< Things further off than this darken nothing.
    float strength = 1;
    bool ground = false;  ///< A floor at y = 0 darkens too.
};

/// Sets the openness of every vertex of a mesh of triangles.
///
/// Rays start on the faces and not at the vertices: shapes are sunk into one another, and a buried vertex would
/// spread its blackness over the part of its face that shows.
void BakeOcclusion(PolyMesh& mesh, const RayTree& casters, const OcclusionSettings& settings);

}  // namespace bake
