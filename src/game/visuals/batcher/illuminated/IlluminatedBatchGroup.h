#pragma once

#include "game/visuals/batcher/illuminated/SHData.h"
#include "game/visuals/batcher/instancing/BatchInstancingGroup.h"

namespace fernwick {

/// A group whose elements are each lit by their own ambience, for where one mesh must span two light zones.
class IlluminatedBatchGroup final : public BatchInstancingGroup<SHData> {
public:
    static void Describe(Schema<IlluminatedBatchGroup>& schema);

private:
    void Awake() override;
};

}  // namespace fernwick
