#pragma once

#include "engine/render/mesh/Mesh.h"
#include "engine/render/renderers/Renderer.h"
#include "game/core/Game.h"

namespace fernwick {

/// For each vertex, the direction shared by all the vertices at exactly its position. A mesh pushed out along these
/// stays closed at its hard edges. Where the normals cancel, as on the two sides of a sheet, the direction leads away
/// from the middle of the mesh.
std::vector<Vec3> CreateOutlineNormals(const Mesh& mesh);

/// Stores those directions as three components of a texture coordinate.
void WriteOutlineNormals(Mesh& mesh, VertexAttribute channel);

/// Gives a mesh or skinned mesh renderer a copy of its mesh with the directions in texture coordinate 4, the same copy
/// as every other renderer of that mesh. A mesh that has that channel already is left as it is, and so is any other
/// kind of renderer.
void PrepareRendererForOutline(Renderer& renderer);

}  // namespace fernwick
