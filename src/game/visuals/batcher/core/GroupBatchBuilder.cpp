#include "game/visuals/batcher/core/GroupBatchBuilder.h"

#include "engine/jobs/Jobs.h"
#include "game/visuals/batcher/BatcherUtils.h"
#include "game/visuals/batcher/core/BatchGroup.h"
#include "game/visuals/batcher/core/IBatchInstancingGroup.h"
#include "game/visuals/batcher/jobs/LayoutJobs.h"
#include "game/visuals/batcher/jobs/RawMeshBatchingJob.h"

namespace fernwick {
namespace {

/// Props differ in size, so each thread comes back for more a few times rather than take one long share.
constexpr int SharesForAThread = 4;

}  // namespace

void GroupBatchBuilder::Add(BatchGroup& group) {
    const size_t first = _elementsData.size();
    for (const BatchElementData& candidate : group.Candidates()) {
        if (candidate.batchState == BatchState::CannotBeBatched) continue;
        _elementsData.emplace_back(candidate).batchIndex = static_cast<int>(_batchData.size());
    }
    _groupsToBatch.push_back(group);
    _batchData.push_back(
        {.parentTransform = group.Owner().WorldToLocal(), .availableAttributes = group.GetBaseVertexFlags()});

    group.SendOnAddedToBatchQueue(std::span(_elementsData).subspan(first));
    if (auto* instancing = Cast<IBatchInstancingGroup>(&group)) instancing->UploadInstancingData();
}

void GroupBatchBuilder::Schedule(BatchMode mode) {
    if (_batchData.empty()) return;
    CalculateBatchesLayoutsJob{_batchData, _elementsData}.Run();
    for (size_t i = 0; i < _batchData.size(); ++i) {
        const VertexLayout layout =
            BatcherUtils::CreateAttributes(_batchData[i].availableAttributes, mode == BatchMode::CompressedAndBaked);
        DeclareBuffers(_batchData[i], layout, _groupsToBatch[i]->SetupMesh().Edit());
    }
    const int share = BatcherUtils::GetInnerLoopCounts(ElementCount(), Jobs::ThreadCount() * SharesForAThread);
    _handle = Jobs::ParallelFor(ElementCount(), share, RawMeshBatchingJob{_batchData, _elementsData});
    _handle = Jobs::Schedule(CalculateMeshBoundsJob{_batchData, _elementsData}, _handle);
    Jobs::Kick();
}

void GroupBatchBuilder::Finish() {
    _handle.Complete();
    for (size_t i = 0; i < _batchData.size(); ++i) {
        if (_batchData[i].bounds) _groupsToBatch[i]->BatchedMesh()->SetLocalBounds(*_batchData[i].bounds);
    }
    _groupsToBatch.clear();
    _batchData.clear();
    _elementsData.clear();
}

}  // namespace fernwick
