#pragma once

#include "game/visuals/batcher/groups/IManagedBatchBehaviour.h"

namespace fernwick {

/// An element that `BatchArea`s hand to their groups as its agent comes and goes.
class ManagedBatchElement : public BatchableBehaviour, public IManagedBatchBehaviour {
public:
    static void Describe(Schema<ManagedBatchElement>& schema);

    /// Stands in for the settings of an element that is added from code.
    void SetUp(BatchGroupMaterial groupMaterial, int subMesh);

    bool IsSleeping() const final { return _isSleeping; }
    void SetSleeping(bool sleeping) final { _isSleeping = sleeping; }
    void ForceWake() override;
    void ForceSleep() override;
    Ref<DistanceCheckAgent> Agent() const final { return _distanceCheckAgent; }
    BatchGroupMaterial GroupMaterial() const final { return _groupMaterial; }

    // Also raised as an element that is awake is enabled and disabled.
    Event<ManagedBatchElement&> OnWakeUp;
    Event<ManagedBatchElement&> OnSleep;

protected:
    void OnAwake() override;
    void OnEnable() override;
    void OnDisable() override;

    Ref<DistanceCheckAgent> _distanceCheckAgent;  ///< If left out, the nearest at or above this object.

private:
    BatchGroupMaterial _groupMaterial;

    bool _isSleeping = false;
};

}  // namespace fernwick
