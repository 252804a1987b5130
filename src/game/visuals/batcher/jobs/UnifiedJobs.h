#pragma once

#include "game/visuals/batcher/core/InternalTransformAccessCollection.h"
#include "game/visuals/batcher/data/BatchRecords.h"

// The collect jobs over the elements of many groups at once, for when groups are too small for a job each.
// `KqBatcher` schedules by group.
namespace fernwick {

/// The elements of several groups, end to end. A group's place among them is its slot.
struct PerTypeCollectionBuffer {
    int TotalElements() const { return static_cast<int>(transforms.size()); }
    /// Appends a group; the three spans have an entry for each of its elements.
    void AddGroup(int groupIndex, int batchIndex, std::span<const UnsafeTransformAccess> groupTransforms,
                  std::span<const TransformBasedBatchSharedData> groupSharedData,
                  std::span<const CustomMeshData> groupMeshesData);
    void Clear();

    int FindGroupSlot(int flatIndex) const;
    BatchElementData CandidateAt(int flatIndex, BatchState state) const;

    // For each element.
    std::vector<UnsafeTransformAccess> transforms;
    std::vector<TransformBasedBatchSharedData> sharedData;
    std::vector<CustomMeshData> meshesData;

    // For each slot.
    std::vector<int> groupIndexPerGroupSlot;
    std::vector<int> batchIndexPerGroupSlot;
    std::vector<int> groupStartOffsets{0};  ///< With the total as a last entry.
};

/// The rest test. Unlike `DefaultSelectorJob`, it asks for a rebuild only when an element stops resting.
struct UnifiedTransformSelectorJob {
    void Run(int flatIndex) const;

    PerTypeCollectionBuffer* elements = nullptr;
    float currentTime = 0;

    std::span<PerGroupResult> groupResults;     ///< Out, for each slot.
    std::span<BatchElementData> allCandidates;  ///< Out, where `isBatchable` is 1.
    std::span<uint8_t> isBatchable;
    std::span<int> hashPerElement;                 ///< Out. A candidate's index in its group, else 0.
    std::span<ElementIndex> nonBatchableElements;  ///< Out: those that stopped resting. Needs room for all.
    int* nonBatchableCount = nullptr;
};

/// Makes a candidate of every element.
struct UnifiedCopyElementsDataJob {
    void Run(int flatIndex) const {
        allCandidates[flatIndex] = elements->CandidateAt(flatIndex, BatchState::ReBatchingRequired);
    }

    const PerTypeCollectionBuffer* elements = nullptr;
    std::span<BatchElementData> allCandidates;
};

}  // namespace fernwick
