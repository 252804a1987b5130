#pragma once

#include "game/visuals/batcher/core/InternalTransformAccessCollection.h"
#include "game/visuals/batcher/data/BatchRecords.h"

// The collect jobs for one worker that walks a whole group and appends to lists, which leaves no empty slots.
// `KqBatcher` schedules the parallel ones.
namespace fernwick {

/// Makes a candidate of every element.
struct CopyElementsDataJob {
    void Run() const;
    void Append(int index, BatchState state) const;

    std::span<const UnsafeTransformAccess> transforms;
    std::span<const CustomMeshData> meshes;
    int groupIndex = 0;
    int batchIndex = 0;
    std::vector<BatchElementData>* candidates = nullptr;
};

/// The rest test. Unlike `DefaultSelectorJob`, it asks for a rebuild only when an element stops resting.
struct TransformBasedSelectorJob {
    void Run() const;

    CopyElementsDataJob group;
    std::span<TransformBasedBatchSharedData> sharedData;
    float currentTime = 0;

    std::vector<ElementIndex>* nonBatchableElements = nullptr;  ///< Those that stopped resting.
    std::vector<int>* hashData = nullptr;                       ///< The candidates' indices.
    PerGroupResult* result = nullptr;
};

}  // namespace fernwick
