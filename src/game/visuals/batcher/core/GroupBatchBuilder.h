#pragma once

#include "engine/jobs/JobHandle.h"
#include "game/visuals/batcher/data/BatchRecords.h"
#include "game/visuals/batcher/data/BatcherSettings.h"

namespace fernwick {

class BatchGroup;

/// Rebuilds the merged meshes of one frame, all in one parallel job. The workers write straight into the meshes, so
/// nothing may be drawn between `Schedule` and `Finish`.
class GroupBatchBuilder {
public:
    ~GroupBatchBuilder() { _handle.Complete(); }

    /// Takes the candidates that the group's collect job has left.
    void Add(BatchGroup& group);
    void Schedule(BatchMode mode);
    void Finish();

    int ElementCount() const { return static_cast<int>(_elementsData.size()); }

private:
    /// Marks the elements whose vertices the group's last merge wrote just as they are to be now, and moves them to
    /// their new places, unless the output has to grow beyond its room.
    static void KeepUnchangedVertices(const BatchGroup& group, const BatchData& batch, const VertexLayout& layout,
                                      std::span<BatchElementData> elements, MeshData& output);
    static void Remember(BatchGroup& group, const BatchData& batch, const VertexLayout& layout,
                         std::span<const BatchElementData> elements);

    std::vector<Ref<BatchGroup>> _groupsToBatch;
    std::vector<size_t> _firstElements;  ///< Where each group's elements begin, and their end.
    std::vector<BatchData> _batchData;   ///< One for each of those groups.
    std::vector<BatchElementData> _elementsData;
    JobHandle _handle;
};

}  // namespace fernwick
