/*
 * Turns a group's elements into merge candidates, either all of them or those that the rest test
 * finds still. The selector borrows the copy job for its transforms and its Append, so both build
 * candidates alike, and its shared data must match those transforms index by index.
 */
#include "game/visuals/batcher/jobs/ListJobs.h"

#include "game/visuals/batcher/jobs/RestTest.h"

namespace fernwick {

void CopyElementsDataJob::Run() const {
    for (int index = 0; index < std::ssize(Transforms); ++index) Append(index, BatchState::ReBatchingRequired);
}

void CopyElementsDataJob::Append(int index, BatchState state) const {
    Candidates->push_back({.meshData = Meshes[index],
                           .transform = Transforms[index].localToWorldMatrix,
                           .batchIndex = BatchIndex,
                           .groupIndex = GroupIndex,
                           .elementIndex = index,
                           .batchState = state});
}

void TransformBasedSelectorJob::Run() const {
    for (int index = 0; index < std::ssize(SharedData); ++index) {
        const BatchState state = CalculateBatchState(SharedData[index], Group.Transforms[index], CurrentTime);
        // The old verdict is read as the new one is stored, so an element that keeps moving is
        // reported once, not at each run.
        const bool rested = std::exchange(SharedData[index].batchState, state) != BatchState::CannotBeBatched;
        if (state != BatchState::CannotBeBatched) {
            Result->canBatchSomething = 1;
            HashData->push_back(index);
            Group.Append(index, state);
        } else if (rested) {
            Result->needToReBatch = 1;
            NonBatchableElements->push_back({Group.GroupIndex, index});
        }
    }
}

}  // namespace fernwick
