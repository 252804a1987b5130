/*
 * Runs the rest test over the elements of many groups through one flat index. The buffer joins the
 * groups end to end and finds an element's group again from the start offsets. The selector writes
 * mostly to slots that belong to its own index, and elements meet only in their group's result and
 * in the list of those that stopped resting.
 */
#include "game/visuals/batcher/jobs/UnifiedJobs.h"

#include <atomic>

#include "game/visuals/batcher/jobs/CollectJobs.h"
#include "game/visuals/batcher/jobs/RestTest.h"

namespace fernwick {

void PerTypeCollectionBuffer::AddGroup(int groupIndex, int batchIndex,
                                       std::span<const UnsafeTransformAccess> groupTransforms,
                                       std::span<const TransformBasedBatchSharedData> groupSharedData,
                                       std::span<const CustomMeshData> groupMeshesData) {
    Transforms.insert(Transforms.end(), groupTransforms.begin(), groupTransforms.end());
    SharedData.insert(SharedData.end(), groupSharedData.begin(), groupSharedData.end());
    MeshesData.insert(MeshesData.end(), groupMeshesData.begin(), groupMeshesData.end());
    GroupIndexPerGroupSlot.push_back(groupIndex);
    BatchIndexPerGroupSlot.push_back(batchIndex);
    // Taken after the insertion, so it is this group's end and the next one's start: groups of 3
    // and 2 give 0, 3, 5.
    GroupStartOffsets.push_back(TotalElements());
}

void PerTypeCollectionBuffer::Clear() {
    Transforms.clear();
    SharedData.clear();
    MeshesData.clear();
    GroupIndexPerGroupSlot.clear();
    BatchIndexPerGroupSlot.clear();
    // Keeps the leading zero, which is the start of the next first group.
    GroupStartOffsets.resize(1);
}

int PerTypeCollectionBuffer::FindGroupSlot(int flatIndex) const {
    // Takes the last start not above the index: with offsets 0, 3, 5, index 3 falls in slot 1.
    // Empty groups repeat an offset and are passed over. The index must be below the total.
    return static_cast<int>(std::ranges::upper_bound(GroupStartOffsets, flatIndex) - GroupStartOffsets.begin()) - 1;
}

BatchElementData PerTypeCollectionBuffer::CandidateAt(int flatIndex, BatchState state) const {
    const int slot = FindGroupSlot(flatIndex);
    return {.meshData = MeshesData[flatIndex],
            .transform = Transforms[flatIndex].localToWorldMatrix,
            .batchIndex = BatchIndexPerGroupSlot[slot],
            .groupIndex = GroupIndexPerGroupSlot[slot],
            .elementIndex = flatIndex - GroupStartOffsets[slot],
            .batchState = state};
}

void UnifiedTransformSelectorJob::Run(int flatIndex) const {
    TransformBasedBatchSharedData& data = Elements->SharedData[flatIndex];
    const BatchState state = CalculateBatchState(data, Elements->Transforms[flatIndex], CurrentTime);
    const bool rested = std::exchange(data.batchState, state) != BatchState::CannotBeBatched;
    const bool rests = state != BatchState::CannotBeBatched;
    const BatchElementData candidate = Elements->CandidateAt(flatIndex, state);
    // Shared by the whole group. Flags are only raised here, so they have to be cleared before the
    // run.
    PerGroupResult& result = GroupResults[Elements->FindGroupSlot(flatIndex)];

    IsBatchable[flatIndex] = rests;
    HashPerElement[flatIndex] = rests ? candidate.elementIndex : 0;
    if (rests) {
        RaiseFlag(result.canBatchSomething);
        AllCandidates[flatIndex] = candidate;
    } else if (rested) {
        RaiseFlag(result.needToReBatch);
        // The atomic increment hands each caller its own place, in no fixed order. The count must
        // start at zero for the list to fill from its beginning.
        NonBatchableElements[std::atomic_ref(*NonBatchableCount)++] = {candidate.groupIndex, candidate.elementIndex};
    }
}

}  // namespace fernwick
