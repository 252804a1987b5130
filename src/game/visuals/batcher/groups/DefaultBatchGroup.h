#pragma once

#include "game/visuals/batcher/groups/ManagedBatchGroup.h"

namespace fernwick {

/// Merges the ordinary props of one material in one area.
class DefaultBatchGroup final : public ManagedBatchGroup {
public:
    static void Describe(Schema<DefaultBatchGroup>& schema);

private:
    bool Takes(const ManagedBatchElement& element) const override;
    bool SupportLODs() const override { return _enableLODs; }

    bool _enableLODs = false;  ///< Scale the distances of the object's `LodGroup` with the merged mesh.
};

}  // namespace fernwick
