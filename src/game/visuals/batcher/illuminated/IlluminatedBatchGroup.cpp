/*
 * Switches on the shader's batched light probes in the group's own material, after the base has
 * bound the record buffer to it.
 */
#include "game/visuals/batcher/illuminated/IlluminatedBatchGroup.h"

namespace fernwick {

void IlluminatedBatchGroup::Describe(Schema<IlluminatedBatchGroup>& schema) {
    schema.Extends<BatchInstancingGroupBase>();
}

void IlluminatedBatchGroup::Awake() {
    BatchInstancingGroup::Awake();
    GetRenderer().OwnMaterial()->EnableKeyword("QV_USE_BATCHED_LIGHT_PROBES");
}

}  // namespace fernwick
