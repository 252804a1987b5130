#pragma once

#include "game/core/activity/ISleepingBatchElement.h"
#include "game/visuals/batcher/groups/ManagedBatchElement.h"

namespace fernwick {

/// The batch element of an ordinary prop. `IsBatched` tells whether it has come to rest in a merged mesh.
class DefaultBatchElement : public ManagedBatchElement, public ISleepingBatchElement {
public:
    static void Describe(Schema<DefaultBatchElement>& schema);

    // These do nothing if it is in that state already.
    void ForceWake() override;
    void ForceSleep() override;
};

}  // namespace fernwick
