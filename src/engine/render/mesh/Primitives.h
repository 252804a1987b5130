#pragma once

#include "engine/render/mesh/MeshData.h"

/// Plain shapes of size 1 around the origin, with normals and texture coordinates.
namespace engine::Primitives {

/// In the XY plane, facing -Z: a camera that looks along +Z sees its texture upright.
MeshData Quad();
/// In the XZ plane, facing up.
MeshData Disc(int segments = 24);
MeshData Cube();
MeshData Sphere(int segments = 24);
/// Along Y.
MeshData Cylinder(int segments = 24);

}  // namespace engine::Primitives
