/*
 * Makes one buffer as the group wakes, binds it to the group's own material and refills it when
 * records have changed. Derived groups mark the change and write the records.
 */
#include "game/visuals/batcher/instancing/BatchInstancingGroupBase.h"

namespace fernwick {

void BatchInstancingGroupBase::Describe(Schema<BatchInstancingGroupBase>& schema) {
    schema.Extends<ManagedBatchGroup>().Field("autoRefreshInstancingData",
                                              &BatchInstancingGroupBase::_autoRefreshInstancingData);
}

void BatchInstancingGroupBase::Awake() {
    ManagedBatchGroup::Awake();
    _buffer = std::make_shared<DataBuffer>();
    const Asset<Material> material = GetRenderer().OwnMaterial();
    material->EnableKeyword("BATCHER_DRAW_INSTANCED");
    material->SetTexture("_BatchedInstancesData", _buffer);
}

void BatchInstancingGroupBase::UploadInstancingData() {
    // Taking the mark and clearing it in one step lets many changes between two uploads cost a
    // single write.
    if (std::exchange(_instancingDataChanged, false)) WriteRecords(*_buffer);
}

}  // namespace fernwick
