#pragma once

#include "game/core/Game.h"

namespace fernwick {

/// What makes two bones one.
enum class SkinnedBatchSortingMode { BindPose, Name, None };

/// The bones of several meshes, mesh after mesh.
struct SkinnedBones {
    /// Appends those of the next mesh. Where it has more bind poses than bones, the bones are missing.
    void Append(std::span<const Ref<SceneObject>> bones, std::span<const Mat4> bindPoses);

    std::vector<Ref<SceneObject>> allBones;
    std::vector<Mat4> allBindPoses;
    std::vector<int> allBoneOffsets;  ///< Where each mesh's bones begin.
};

/// A list of bones without its repeats.
struct BoneSorting {
    /// A missing bone is dropped, and its vertices follow the first bone; but `None` keeps every entry.
    static BoneSorting Of(const SkinnedBones& bones, SkinnedBatchSortingMode sortingMode);

    std::vector<int> UniqueBones;    ///< The entries that stay.
    std::vector<int> RemappedBones;  ///< For every entry, its place among those.
};

/// The first of the nearest, skipping missing ones.
std::optional<int> FindClosestBone(std::span<const Ref<SceneObject>> bones, Vec3 position);

}  // namespace fernwick
