/*
 * Gathers the bones of several meshes into flat lists and folds the repeats. Append runs once for
 * each mesh, and the order of those calls decides which entry of allBoneOffsets belongs to which
 * mesh. BoneSorting::Of then reads the finished lists, while FindClosestBone works apart from them
 * on a plain list.
 */
#include "game/visuals/batcher/skinned/SkinnedBones.h"

namespace fernwick {
namespace {

bool AreOneBone(const SkinnedBones& bones, int a, int b, SkinnedBatchSortingMode sortingMode) {
    switch (sortingMode) {
        case SkinnedBatchSortingMode::BindPose: return bones.allBindPoses.at(a) == bones.allBindPoses.at(b);
        case SkinnedBatchSortingMode::Name: return bones.allBones[a]->Name() == bones.allBones[b]->Name();
        case SkinnedBatchSortingMode::None: return false;
    }
    throw std::out_of_range(fmt::format("sortingMode {}", static_cast<int>(sortingMode)));
}

}  // namespace

void SkinnedBones::Append(std::span<const Ref<SceneObject>> bones, std::span<const Mat4> bindPoses) {
    allBoneOffsets.push_back(static_cast<int>(allBones.size()));
    allBones.insert(allBones.end(), bones.begin(), bones.end());
    allBindPoses.insert(allBindPoses.end(), bindPoses.begin(), bindPoses.end());
    // Keeps both lists equally long, so that one index serves for a bone and its bind pose.
    allBones.resize(allBindPoses.size());
}

BoneSorting BoneSorting::Of(const SkinnedBones& bones, SkinnedBatchSortingMode sortingMode) {
    BoneSorting sorting{.RemappedBones = std::vector<int>(bones.allBones.size())};
    for (int bone = 0; bone < std::ssize(bones.allBones); ++bone) {
        // This also keeps null out of UniqueBones, since AreOneBone reads names through both
        // entries.
        if (!bones.allBones[bone] && sortingMode != SkinnedBatchSortingMode::None) continue;
        // By Name, the bones root, arm, root give UniqueBones {0, 1} and RemappedBones {0, 1, 0}.
        // An unmatched bone gets the list's present size as its place, which holds because it is
        // appended right after.
        const auto twin = std::ranges::find_if(sorting.UniqueBones,
                                               [&](int kept) { return AreOneBone(bones, kept, bone, sortingMode); });
        sorting.RemappedBones[bone] = static_cast<int>(twin - sorting.UniqueBones.begin());
        if (twin == sorting.UniqueBones.end()) sorting.UniqueBones.push_back(bone);
    }
    return sorting;
}

std::optional<int> FindClosestBone(std::span<const Ref<SceneObject>> bones, Vec3 position) {
    std::optional<int> closest;
    float least = Infinity;
    for (int index = 0; index < std::ssize(bones); ++index) {
        const float distance = bones[index] ? DistanceSquared(bones[index]->Position(), position) : Infinity;
        if (distance < least) {
            least = distance;
            closest = index;
        }
    }
    return closest;
}

}  // namespace fernwick
