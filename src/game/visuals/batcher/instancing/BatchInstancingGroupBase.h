#pragma once

#include "engine/render/texture/DataBuffer.h"
#include "game/visuals/batcher/core/IBatchInstancingGroup.h"
#include "game/visuals/batcher/groups/ManagedBatchGroup.h"

namespace fernwick {

/// What all `BatchInstancingGroup`s share, whatever their record: a material of their own, and the buffer bound to it.
class BatchInstancingGroupBase : public ManagedBatchGroup, public IBatchInstancingGroup {
public:
    static void Describe(Schema<BatchInstancingGroupBase>& schema);

    bool AutoRefreshInstancingData() const final { return _autoRefreshInstancingData; }
    /// Does nothing unless a record has changed.
    void UploadInstancingData() final;

protected:
    void Awake() override;
    void MarkChanged() { _instancingDataChanged = true; }
    virtual void WriteRecords(DataBuffer& buffer) const = 0;

private:
    VertexAttributeFlags GetBaseVertexFlags() const final { return VertexAttributeFlags::Instancing; }

    bool _autoRefreshInstancingData = false;  ///< Show a changed record at once, not at the next rebuild.

    Asset<DataBuffer> _buffer;
    bool _instancingDataChanged = false;
};

}  // namespace fernwick
