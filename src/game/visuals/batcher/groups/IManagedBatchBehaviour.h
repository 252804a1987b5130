#pragma once

#include "game/core/enums/TypeKeys.h"
#include "game/visuals/batcher/core/BatchableBehaviour.h"

namespace fernwick {

class DistanceCheckAgent;

/// A batch element of any kind, as the areas see it.
class IManagedBatchBehaviour : public virtual IBatchBehaviour {
public:
    /// A sleeping element stays out of batching.
    virtual bool IsSleeping() const = 0;
    /// Unlike the two below, tells nobody.
    virtual void SetSleeping(bool sleeping) = 0;
    virtual void ForceWake() = 0;
    virtual void ForceSleep() = 0;

    /// The tracked object that it belongs to.
    virtual Ref<DistanceCheckAgent> Agent() const = 0;
    /// Which groups may take it.
    virtual BatchGroupMaterial GroupMaterial() const = 0;
};

}  // namespace fernwick
