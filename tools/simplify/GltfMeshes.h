#pragma once

#include <vector>

#include "simplify/SimplifierMesh.h"

namespace tinygltf {
class Model;
}

namespace simplify {

/// One triangle list of a file, and where it came from.
struct GltfPrimitive {
    int mesh = 0;
    int primitive = 0;
    SimplifierMesh data;
};

/// Every triangle list of the file's meshes, each as a mesh of its own. Throws std::runtime_error on a broken file.
std::vector<GltfPrimitive> ReadPrimitives(const tinygltf::Model& model);

/// Puts `mesh` in the place of the triangle list that `where` was read from. The old data stays until `Compact`.
void ReplacePrimitive(tinygltf::Model& model, const GltfPrimitive& where, const SimplifierMesh& mesh);

/// Packs whatever the file still uses into one buffer, and drops the rest.
void Compact(tinygltf::Model& model);

}  // namespace simplify
