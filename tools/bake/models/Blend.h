#pragma once

#include "bake/models/Solid.h"

namespace bake {

/// The solid's surface in about so many triangles, borders between colours included. `cell` is the size of the
/// smallest feature to look for, or 0 to go by the solid.
PolyMesh MeshSolid(const Solid& solid, int triangles, float cell);

/// Slides a mesh of one solid onto a slightly different one, keeping its vertices, for a blend shape.
PolyMesh Refit(PolyMesh mesh, const Solid& from, const Solid& to);

}  // namespace bake
