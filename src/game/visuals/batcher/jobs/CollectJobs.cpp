/*
 * Decides element by element which ones may be merged, each run touching only its own index in the
 * group's spans, apart from the shared result flags. The selector stores the state and a hash, and
 * WriteCandidatesFound can later build the candidates from those hashes. The forced copy skips the
 * rest test and writes candidates straight from the stored states.
 */
#include "game/visuals/batcher/jobs/CollectJobs.h"

#include <atomic>

#include "game/visuals/batcher/jobs/RestTest.h"

namespace fernwick {

void GroupCollectData::WriteCandidate(int index, BatchState state) const {
    BatchElementData& candidate = Candidates[index];
    candidate.batchState = state;
    // The shift by one keeps element 0, which gets 1, apart from the 0 that marks no candidate.
    HashPerElement[index] = state == BatchState::CannotBeBatched ? 0 : index + 1;
    // The other fields of a refused candidate keep their old contents, so its state has to be read
    // before them.
    if (state == BatchState::CannotBeBatched) return;
    candidate.meshData = MeshesData[index];
    candidate.transform = Transforms[index].localToWorldMatrix;
    candidate.groupIndex = GroupIndex;
    candidate.elementIndex = index;
}

void GroupCollectData::WriteCandidatesFound() const {
    // What the rest test returns for an element that rests.
    for (int index = 0; index < std::ssize(Candidates); ++index)
        WriteCandidate(index, HashPerElement[index] != 0 ? BatchState::BatchedAndStatic : BatchState::CannotBeBatched);
}

void DefaultSelectorJob::Run(int index) const {
    TransformBasedBatchSharedData& data = Group.SharedData[index];
    const bool restsUnmoved =
        data.batchState == BatchState::BatchedAndStatic && data.remainingTime <= 0 && Group.Moved[index] == 0;
    const BatchState state =
        restsUnmoved ? BatchState::BatchedAndStatic : CalculateBatchState(data, Group.Transforms[index], CurrentTime);
    // Cleared only now, since the choice above still had to read it.
    Group.Moved[index] = 0;
    // Settling and starting to move both change the state and call for a new merge, while resting
    // on does not.
    if (std::exchange(data.batchState, state) != state) RaiseFlag(Result->needToReBatch);
    if (state != BatchState::CannotBeBatched) RaiseFlag(Result->canBatchSomething);
    Group.HashPerElement[index] = state == BatchState::CannotBeBatched ? 0 : index + 1;
}

void ForceBatchCopyJob::Run(int index) const {
    const bool rests = Group.SharedData[index].batchState != BatchState::CannotBeBatched;
    // Only the candidate says ReBatchingRequired; the stored state stays as the last rest test
    // left it.
    Group.WriteCandidate(index, rests ? BatchState::ReBatchingRequired : BatchState::CannotBeBatched);
}

void RaiseFlag(int& flag) {
    // Looking first keeps the workers from taking the cache line from each other at every element.
    const std::atomic_ref shared(flag);
    // Two threads may both see 0 and store 1, which does no harm as the result is the same.
    // Relaxed order covers the flag alone and makes no other write visible.
    if (shared.load(std::memory_order_relaxed) == 0) shared.store(1, std::memory_order_relaxed);
}

}  // namespace fernwick
