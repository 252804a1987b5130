#pragma once

#include "game/visuals/batcher/core/InternalTransformAccessCollection.h"
#include "game/visuals/batcher/data/BatchRecords.h"

// The collect jobs over the elements of many groups at once, for when groups are too small for a job each.
// `KqBatcher` schedules by group.
namespace fernwick {

/// The elements of several groups, end to end. A group's place among them is its slot.
struct PerTypeCollectionBuffer {
    int TotalElements() const { return static_cast<int>(Transforms.size()); }
    /// Appends a group; the three spans have an entry for each of its elements.
    void AddGroup(int groupIndex, int batchIndex, std::span<const UnsafeTransformAccess> groupTransforms,
                  std::span<const TransformBasedBatchSharedData> groupSharedData,
                  std::span<const CustomMeshData> groupMeshesData);
    void Clear();

    int FindGroupSlot(int flatIndex) const;
    BatchElementData CandidateAt(int flatIndex, BatchState state) const;

    // For each element.
    std::vector<UnsafeTransformAccess> Transforms;
    std::vector<TransformBasedBatchSharedData> SharedData;
    std::vector<CustomMeshData> MeshesData;

    // For each slot.
    std::vector<int> GroupIndexPerGroupSlot;
    std::vector<int> BatchIndexPerGroupSlot;
    std::vector<int> GroupStartOffsets{0};  ///< With the total as a last entry.
};

/// The rest test. Unlike `DefaultSelectorJob`, it asks for a rebuild only when an element stops resting.
struct UnifiedTransformSelectorJob {
    void Run(int flatIndex) const;

    PerTypeCollectionBuffer* Elements = nullptr;
    float CurrentTime = 0;

    std::span<PerGroupResult> GroupResults;     ///< Out, for each slot.
    std::span<BatchElementData> AllCandidates;  ///< Out, where `IsBatchable` is 1.
    std::span<uint8_t> IsBatchable;
    std::span<int> HashPerElement;                 ///< Out. A candidate's index in its group, else 0.
    std::span<ElementIndex> NonBatchableElements;  ///< Out: those that stopped resting. Needs room for all.
    int* NonBatchableCount = nullptr;
};

/// Makes a candidate of every element.
struct UnifiedCopyElementsDataJob {
    void Run(int flatIndex) const {
        AllCandidates[flatIndex] = Elements->CandidateAt(flatIndex, BatchState::ReBatchingRequired);
    }

    const PerTypeCollectionBuffer* Elements = nullptr;
    std::span<BatchElementData> AllCandidates;
};

}  // namespace fernwick
