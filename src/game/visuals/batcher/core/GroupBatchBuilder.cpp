#include "game/visuals/batcher/core/GroupBatchBuilder.h"

#include <cstring>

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

bool SameBits(const Mat4& a, const Mat4& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

void GroupBatchBuilder::Add(BatchGroup& group) {
    const size_t first = _elementsData.size();
    _firstElements.push_back(first);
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
    _firstElements.push_back(_elementsData.size());
    for (size_t i = 0; i < _batchData.size(); ++i) {
        const VertexLayout layout =
            BatcherUtils::CreateAttributes(_batchData[i].availableAttributes, mode == BatchMode::CompressedAndBaked);
        BatchGroup& group = *_groupsToBatch[i];
        Mesh& mesh = group.SetupMesh();
        const bool sameMesh = group._lastMerge.meshVersion == mesh.Version() && group._lastMerge.layout == layout &&
                              SameBits(group._lastMerge.parentTransform, _batchData[i].parentTransform);
        MeshData& output = mesh.Edit();
        const std::span elements =
            std::span(_elementsData).subspan(_firstElements[i], _firstElements[i + 1] - _firstElements[i]);
        if (sameMesh) KeepUnchangedVertices(group, _batchData[i], layout, elements, output);
        DeclareBuffers(_batchData[i], layout, output);
        Remember(group, _batchData[i], layout, elements);
    }
    const int share = BatcherUtils::GetInnerLoopCounts(ElementCount(), Jobs::ThreadCount() * SharesForAThread);
    _handle = Jobs::ParallelFor(ElementCount(), share, RawMeshBatchingJob{_batchData, _elementsData});
    _handle = Jobs::Schedule(CalculateMeshBoundsJob{_batchData, _elementsData}, _handle);
    Jobs::Kick();
}

void GroupBatchBuilder::KeepUnchangedVertices(const BatchGroup& group, const BatchData& batch,
                                              const VertexLayout& layout, std::span<BatchElementData> elements,
                                              MeshData& output) {
    // The streams grow first, within the room they have, so that every place that the old merge wrote is still there
    // to be read while the elements are moved down to their new places.
    for (int stream = 0; stream < MaxVertexStreams; ++stream) {
        const size_t size = static_cast<size_t>(batch.verticesCount) * layout.Stride(stream);
        std::vector<std::byte>& bytes = output.streams[stream];
        if (size > bytes.capacity()) return;
        if (size > bytes.size()) bytes.resize(size);
    }
    // Both lists follow the elements' places in the group. An element is only ever moved towards the start, and the
    // elements are taken in order: what one is written over lies before every later one's old place, so none is
    // overwritten before it is moved, and the workers write only the places of the rest.
    const std::vector<BatchGroup::Merged>& merged = group._lastMerge.elements;
    size_t old = 0;
    for (BatchElementData& element : elements) {
        while (old < merged.size() && merged[old].elementIndex < element.elementIndex) ++old;
        if (old == merged.size()) break;
        const BatchGroup::Merged& was = merged[old];
        const CustomMeshData& mesh = element.meshData;
        if (was.elementIndex != element.elementIndex || was.id != group._elementIds[element.elementIndex] ||
            was.source != mesh.source || was.firstVertex != mesh.firstVertex || was.vertexCount != mesh.vertexCount ||
            !SameBits(was.transform, element.transform) || element.verticesStart > was.verticesStart)
            continue;
        element.verticesKept = true;
        if (element.verticesStart == was.verticesStart) continue;
        for (int stream = 0; stream < MaxVertexStreams; ++stream) {
            // A stream that the layout leaves out holds nothing, not even a buffer to move within.
            const size_t stride = layout.Stride(stream);
            if (stride == 0) continue;
            std::byte* bytes = output.streams[stream].data();
            std::memmove(bytes + element.verticesStart * stride, bytes + was.verticesStart * stride,
                         mesh.vertexCount * stride);
        }
    }
}

void GroupBatchBuilder::Remember(BatchGroup& group, const BatchData& batch, const VertexLayout& layout,
                                 std::span<const BatchElementData> elements) {
    BatchGroup::LastMerge& last = group._lastMerge;
    last.meshVersion = 0;
    last.layout = layout;
    last.parentTransform = batch.parentTransform;
    last.elements.clear();
    for (const BatchElementData& element : elements) {
        last.elements.push_back({.id = group._elementIds[element.elementIndex],
                                 .elementIndex = element.elementIndex,
                                 .verticesStart = element.verticesStart,
                                 .source = element.meshData.source,
                                 .firstVertex = element.meshData.firstVertex,
                                 .vertexCount = element.meshData.vertexCount,
                                 .transform = element.transform});
    }
}

void GroupBatchBuilder::Finish() {
    _handle.Complete();
    for (size_t i = 0; i < _batchData.size(); ++i) {
        Mesh& mesh = *_groupsToBatch[i]->BatchedMesh();
        if (_batchData[i].bounds) mesh.SetLocalBounds(*_batchData[i].bounds);
        _groupsToBatch[i]->_lastMerge.meshVersion = mesh.Version();
    }
    _firstElements.clear();
    _groupsToBatch.clear();
    _batchData.clear();
    _elementsData.clear();
}

}  // namespace fernwick
