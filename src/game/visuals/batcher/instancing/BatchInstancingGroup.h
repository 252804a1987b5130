#pragma once

#include "game/visuals/batcher/instancing/BatchInstancingGroupBase.h"

namespace fernwick {

template <class Record>
class BatchableInstancingBehaviour;

/// A group whose elements keep a look of their own once merged: each has a `Record`, which the shader finds with
/// `BatchedElement()` in `_BatchedInstancesData`. A record is plain data, a multiple of 16 bytes long.
template <class Record>
class BatchInstancingGroup : public BatchInstancingGroupBase {
public:
    const Record& GetInstanceData(int dataIndex) const { return _instanceData.at(dataIndex); }
    void SetInstanceData(int dataIndex, const Record& value) {
        _instanceData.at(dataIndex) = value;
        MarkChanged();
    }

protected:
    bool Takes(const ManagedBatchElement& element) const override {
        return dynamic_cast<const Element*>(&element) != nullptr;
    }

private:
    using Element = BatchableInstancingBehaviour<Record>;

    void OnElementBatchAddSucceeded(BatchableBehaviour& element) final {
        // The record is there first, so that the list stays in step even if the element fails to fill it.
        _instanceData.emplace_back();
        SetInstanceData(ElementsCount() - 1, dynamic_cast<Element&>(element).CreateDefaultInstanceData());
    }
    void RemoveInternalData(int index) final {
        BatchInstancingGroupBase::RemoveInternalData(index);
        EraseSwapBack(_instanceData, index);
        MarkChanged();
    }
    void WriteRecords(DataBuffer& buffer) const final { buffer.SetData<Record>(_instanceData); }

    std::vector<Record> _instanceData;
};

/// An element of a `BatchInstancingGroup` of the same record.
template <class Record>
class BatchableInstancingBehaviour : public ManagedBatchElement {
public:
    /// The record that it joins a group with.
    virtual Record CreateDefaultInstanceData() const = 0;

    // These throw unless it is in a group.
    const Record& InstanceData() const { return ParentInstancingGroup().GetInstanceData(LocalElementIndex()); }
    void SetInstanceData(const Record& value) { ParentInstancingGroup().SetInstanceData(LocalElementIndex(), value); }

private:
    BatchInstancingGroup<Record>& ParentInstancingGroup() const {
        if (auto* group = dynamic_cast<BatchInstancingGroup<Record>*>(&*ParentGroup())) return *group;
        throw std::logic_error("BatchableInstancingBehaviour should be used only with IBatchInstancingGroup");
    }
};

}  // namespace fernwick
