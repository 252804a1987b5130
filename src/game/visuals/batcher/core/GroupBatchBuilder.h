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
    std::vector<Ref<BatchGroup>> _groupsToBatch;
    std::vector<BatchData> _batchData;  ///< One for each of those groups.
    std::vector<BatchElementData> _elementsData;
    JobHandle _handle;
};

}  // namespace fernwick
