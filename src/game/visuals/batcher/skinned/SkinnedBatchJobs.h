#pragma once

#include "game/visuals/batcher/data/BatchRecords.h"

namespace fernwick {

/// Writes one skinned mesh into a merged one, with its bone indices pointing into the merged list of bones.
struct SkinnedBatchJob {
    void Run(int index) const;

    std::span<const BatchElementData> ElementsData;
    std::span<const int> RemappedBones;
    std::span<const int> BoneOffsetsMap;  ///< For each element, where its bones begin in `RemappedBones`.
    MeshData* MeshToWrite = nullptr;
};

/// Writes element 0, a skinned mesh, as it is, and any other as a rigid part that one bone carries.
struct RegularToSkinnedBatchJob {
    struct Attachment {
        int bone = 0;
        Mat4 toBindSpace{1};  ///< From the part's own space to the skinned mesh's, at rest.
    };

    void Run(int index) const;

    std::span<const BatchElementData> ElementsData;
    std::span<const Attachment> attachments;  ///< For the elements from 1 on.
    MeshData* MeshToWrite = nullptr;
};

}  // namespace fernwick
