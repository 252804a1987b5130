#include "game/visuals/batcher/jobs/UnifiedJobs.h"

#include <atomic>

#include "game/visuals/batcher/jobs/CollectJobs.h"
#include "game/visuals/batcher/jobs/RestTest.h"

namespace fernwick {

void PerTypeCollectionBuffer::AddGroup(int groupIndex, int batchIndex,
                                       std::span<const UnsafeTransformAccess> groupTransforms,
                                       std::span<const TransformBasedBatchSharedData> groupSharedData,
                                       std::span<const CustomMeshData> groupMeshesData) {
    transforms.insert(transforms.end(), groupTransforms.begin(), groupTransforms.end());
    sharedData.insert(sharedData.end(), groupSharedData.begin(), groupSharedData.end());
    meshesData.insert(meshesData.end(), groupMeshesData.begin(), groupMeshesData.end());
    groupIndexPerGroupSlot.push_back(groupIndex);
    batchIndexPerGroupSlot.push_back(batchIndex);
    groupStartOffsets.push_back(TotalElements());
}

void PerTypeCollectionBuffer::Clear() {
    transforms.clear();
    sharedData.clear();
    meshesData.clear();
    groupIndexPerGroupSlot.clear();
    batchIndexPerGroupSlot.clear();
    groupStartOffsets.resize(1);
}

int PerTypeCollectionBuffer::FindGroupSlot(int flatIndex) const {
    return static_cast<int>(std::ranges::upper_bound(groupStartOffsets, flatIndex) - groupStartOffsets.begin()) - 1;
}

BatchElementData PerTypeCollectionBuffer::CandidateAt(int flatIndex, BatchState state) const {
    const int slot = FindGroupSlot(flatIndex);
    return {.meshData = meshesData[flatIndex],
            .transform = transforms[flatIndex].localToWorldMatrix,
            .batchIndex = batchIndexPerGroupSlot[slot],
            .groupIndex = groupIndexPerGroupSlot[slot],
            .elementIndex = flatIndex - groupStartOffsets[slot],
            .batchState = state};
}

void UnifiedTransformSelectorJob::Run(int flatIndex) const {
    TransformBasedBatchSharedData& data = elements->sharedData[flatIndex];
    const BatchState state = CalculateBatchState(data, elements->transforms[flatIndex], currentTime);
    const bool rested = std::exchange(data.batchState, state) != BatchState::CannotBeBatched;
    const bool rests = state != BatchState::CannotBeBatched;
    const BatchElementData candidate = elements->CandidateAt(flatIndex, state);
    PerGroupResult& result = groupResults[elements->FindGroupSlot(flatIndex)];

    isBatchable[flatIndex] = rests;
    hashPerElement[flatIndex] = rests ? candidate.elementIndex : 0;
    if (rests) {
        RaiseFlag(result.canBatchSomething);
        allCandidates[flatIndex] = candidate;
    } else if (rested) {
        RaiseFlag(result.needToReBatch);
        nonBatchableElements[std::atomic_ref(*nonBatchableCount)++] = {candidate.groupIndex, candidate.elementIndex};
    }
}

}  // namespace fernwick
