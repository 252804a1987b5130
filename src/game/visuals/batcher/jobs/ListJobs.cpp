#include "game/visuals/batcher/jobs/ListJobs.h"

#include "game/visuals/batcher/jobs/RestTest.h"

namespace fernwick {

void CopyElementsDataJob::Run() const {
    for (int index = 0; index < std::ssize(transforms); ++index) Append(index, BatchState::ReBatchingRequired);
}

void CopyElementsDataJob::Append(int index, BatchState state) const {
    candidates->push_back({.meshData = meshes[index],
                           .transform = transforms[index].localToWorldMatrix,
                           .batchIndex = batchIndex,
                           .groupIndex = groupIndex,
                           .elementIndex = index,
                           .batchState = state});
}

void TransformBasedSelectorJob::Run() const {
    for (int index = 0; index < std::ssize(sharedData); ++index) {
        const BatchState state = CalculateBatchState(sharedData[index], group.transforms[index], currentTime);
        const bool rested = std::exchange(sharedData[index].batchState, state) != BatchState::CannotBeBatched;
        if (state != BatchState::CannotBeBatched) {
            result->canBatchSomething = 1;
            hashData->push_back(index);
            group.Append(index, state);
        } else if (rested) {
            result->needToReBatch = 1;
            nonBatchableElements->push_back({group.groupIndex, index});
        }
    }
}

}  // namespace fernwick
