#pragma once

#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/renderers/SkinnedMeshRenderer.h"
#include "game/visuals/batcher/skinned/SkinnedBones.h"

// Merges that make skinned meshes. They block the main thread until they are done, and leave blend shapes out.
namespace fernwick {

struct SkinnedBatch {
    Asset<Mesh> mesh;
    std::vector<Ref<SceneObject>> batchedBones;  ///< In the order of its bind poses.
};

/// One sub-mesh of them all. The matrices place the meshes in the world, only to find the bounds in the root's space.
SkinnedBatch CreateSingleSkinnedBatch(std::span<const Asset<Mesh>> meshes, std::span<const Mat4> matrices,
                                      const SkinnedBones& bones, const SceneObject& rootBone,
                                      SkinnedBatchSortingMode sortingMode);
/// The same of what these renderers draw, with the bones sorted by bind pose.
SkinnedBatch CreateSingleSkinnedBatch(std::span<const Ref<SkinnedMeshRenderer>> skinnedRenderers,
                                      const SceneObject& rootBone);
/// One sub-mesh for each group. Throws `std::invalid_argument` for an empty group, or one that lacks matrices.
SkinnedBatch CreateSkinnedBatchWithSubmeshes(std::span<const std::vector<Asset<Mesh>>> meshGroups,
                                             std::span<const std::vector<Mat4>> matricesGroups,
                                             const SkinnedBones& bones, const SceneObject& rootBone,
                                             SkinnedBatchSortingMode sortingMode);

/// The renderer's mesh with rigid ones added, each held, just where it is now, by the bone nearest to it.
SkinnedBatch AttachRegularMeshesToSkinned(const SkinnedMeshRenderer& skinnedMeshRenderer,
                                          std::span<const Ref<MeshRenderer>> meshRenderersToAttach,
                                          const SceneObject& rootBone);

/// A copy of a rigid mesh that one bone holds where `meshTransform` is now.
SkinnedBatch ConvertToSkinnedMeshSlow(const Mesh& originalMesh, SceneObject& bone, const SceneObject& meshTransform);
/// The same with the nearest of these bones, or with `meshTransform` itself if there is none.
SkinnedBatch ConvertToSkinnedMeshSlow(const Mesh& originalMesh, std::span<const Ref<SceneObject>> bones,
                                      SceneObject& meshTransform);

}  // namespace fernwick
