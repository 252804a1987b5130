#pragma once

#include "game/visuals/batcher/core/BatchGroup.h"
#include "game/visuals/batcher/groups/IManagedBatchGroup.h"
#include "game/visuals/batcher/groups/ManagedBatchElement.h"

namespace fernwick {

/// A group that gets its elements from a `BatchArea`, and holds back those that are asleep or switched off.
class ManagedBatchGroup : public BatchGroup, public IManagedBatchGroup {
public:
    static void Describe(Schema<ManagedBatchGroup>& schema);

    BatchGroupMaterial GroupMaterial() const final { return _groupMaterial; }
    void SubscribeToBatchElement(IBatchBehaviour& element) final;
    void UnsubscribeFromBatchElement(IBatchBehaviour& element) final;
    void AddElementToGroup(IBatchBehaviour& element) final;
    void RemoveElementFromGroup(IBatchBehaviour& element) final;

    const std::vector<Ref<ManagedBatchElement>>& ActiveBatchElements() const { return _activeBatchElements; }
    const std::vector<Ref<ManagedBatchElement>>& SleepingBatchElements() const { return _sleepingBatchElements; }

protected:
    /// Whether the element is of this group's kind.
    virtual bool Takes(const ManagedBatchElement& element) const = 0;
    /// Whether an element of its kind may be merged now; one that may not waits among the sleeping.
    virtual bool Admits(const ManagedBatchElement&) const { return true; }
    void OnElementBatchAddRejected(BatchableBehaviour& element) override;

private:
    ManagedBatchElement& Checked(IBatchBehaviour& element) const;
    void OnBatchElementWakeUp(ManagedBatchElement& element);
    void OnBatchElementSleep(ManagedBatchElement& element);
    void Unlist(const BatchableBehaviour& element);

    BatchGroupMaterial _groupMaterial;

    std::vector<Ref<ManagedBatchElement>> _activeBatchElements;
    std::vector<Ref<ManagedBatchElement>> _sleepingBatchElements;
};

}  // namespace fernwick
