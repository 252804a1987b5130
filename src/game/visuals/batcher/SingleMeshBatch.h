#pragma once

#include "engine/render/mesh/Mesh.h"
#include "game/core/Game.h"

namespace fernwick {

struct SingleBatchConfig {
    static const SingleBatchConfig Default;

    /// Throws std::invalid_argument for `compressAllAttributes` without `batchSimplifiedMesh`.
    void Validate() const;

    bool ignoreTangents = false;           ///< The caller's own note; the merge goes by the vertex layout.
    bool batchOnlyBaseAttributes = false;  ///< Positions and normals only.
    bool batchSimplifiedMesh = false;      ///< Half floats for all but the positions.
    bool compressAllAttributes = false;    ///< And for those too.
};

inline constexpr SingleBatchConfig SingleBatchConfig::Default{};

/// Merges the first `batchSize` meshes, each placed in the world by its matrix, into one sub-mesh in the parent's
/// space. If any of them has no vertices, the result is left as it was. Main thread only.
void CreateSingleMeshBatch(std::span<const Asset<Mesh>> meshes, std::span<const Mat4> transforms,
                           const Mat4& worldToParent, size_t batchSize, Mesh& resultMesh,
                           const SingleBatchConfig& config);

inline void CreateSingleMeshBatch(std::span<const Asset<Mesh>> meshes, std::span<const Mat4> transforms,
                                  const Mat4& worldToParent, Mesh& resultMesh, const SingleBatchConfig& config) {
    CreateSingleMeshBatch(meshes, transforms, worldToParent, meshes.size(), resultMesh, config);
}

}  // namespace fernwick
