#include "game/visuals/batcher/jobs/CollectJobs.h"

#include <atomic>

#include "game/visuals/batcher/jobs/RestTest.h"

namespace fernwick {

void GroupCollectData::WriteCandidate(int index, BatchState state) const {
    BatchElementData& candidate = candidates[index];
    candidate.batchState = state;
    hashPerElement[index] = state == BatchState::CannotBeBatched ? 0 : index + 1;
    if (state == BatchState::CannotBeBatched) return;
    candidate.meshData = meshesData[index];
    candidate.transform = transforms[index].localToWorldMatrix;
    candidate.groupIndex = groupIndex;
    candidate.elementIndex = index;
}

void GroupCollectData::WriteCandidatesFound() const {
    // What the rest test returns for an element that rests.
    for (int index = 0; index < std::ssize(candidates); ++index)
        WriteCandidate(index, hashPerElement[index] != 0 ? BatchState::BatchedAndStatic : BatchState::CannotBeBatched);
}

void DefaultSelectorJob::Run(int index) const {
    TransformBasedBatchSharedData& data = group.sharedData[index];
    const bool restsUnmoved =
        data.batchState == BatchState::BatchedAndStatic && data.remainingTime <= 0 && group.moved[index] == 0;
    const BatchState state =
        restsUnmoved ? BatchState::BatchedAndStatic : CalculateBatchState(data, group.transforms[index], currentTime);
    group.moved[index] = 0;
    if (std::exchange(data.batchState, state) != state) RaiseFlag(result->needToReBatch);
    if (state != BatchState::CannotBeBatched) RaiseFlag(result->canBatchSomething);
    group.hashPerElement[index] = state == BatchState::CannotBeBatched ? 0 : index + 1;
}

void ForceBatchCopyJob::Run(int index) const {
    const bool rests = group.sharedData[index].batchState != BatchState::CannotBeBatched;
    group.WriteCandidate(index, rests ? BatchState::ReBatchingRequired : BatchState::CannotBeBatched);
}

void RaiseFlag(int& flag) {
    // Looking first keeps the workers from taking the cache line from each other at every element.
    const std::atomic_ref shared(flag);
    if (shared.load(std::memory_order_relaxed) == 0) shared.store(1, std::memory_order_relaxed);
}

}  // namespace fernwick
