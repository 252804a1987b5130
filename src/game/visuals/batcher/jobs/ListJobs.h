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

    std::span<const UnsafeTransformAccess> Transforms;
    std::span<const CustomMeshData> Meshes;
    int GroupIndex = 0;
    int BatchIndex = 0;
    std::vector<BatchElementData>* Candidates = nullptr;
};

/// The rest test. Unlike `DefaultSelectorJob`, it asks for a rebuild only when an element stops resting.
struct TransformBasedSelectorJob {
    void Run() const;

    CopyElementsDataJob Group;
    std::span<TransformBasedBatchSharedData> SharedData;
    float CurrentTime = 0;

    std::vector<ElementIndex>* NonBatchableElements = nullptr;  ///< Those that stopped resting.
    std::vector<int>* HashData = nullptr;                       ///< The candidates' indices.
    PerGroupResult* Result = nullptr;
};

}  // namespace fernwick
