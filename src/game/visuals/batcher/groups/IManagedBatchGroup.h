#pragma once

#include "game/core/enums/TypeKeys.h"

namespace fernwick {

class IBatchBehaviour;

/// A batch group of any kind, as the areas see it. An element of the wrong kind throws `std::logic_error`.
class IManagedBatchGroup {
public:
    virtual ~IManagedBatchGroup() = default;

    /// Which elements it takes.
    virtual BatchGroupMaterial GroupMaterial() const = 0;

    /// Follows the element as it sleeps and wakes.
    virtual void SubscribeToBatchElement(IBatchBehaviour& element) = 0;
    virtual void UnsubscribeFromBatchElement(IBatchBehaviour& element) = 0;
    virtual void AddElementToGroup(IBatchBehaviour& element) = 0;
    virtual void RemoveElementFromGroup(IBatchBehaviour& element) = 0;
};

}  // namespace fernwick
