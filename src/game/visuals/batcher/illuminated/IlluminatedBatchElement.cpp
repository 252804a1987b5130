#include "game/visuals/batcher/illuminated/IlluminatedBatchElement.h"

namespace fernwick {

void IlluminatedBatchElement::Describe(Schema<IlluminatedBatchElement>& schema) {
    schema.Extends<ManagedBatchElement>();
}

void IlluminatedBatchElement::OnAwake() {
    // It always goes by the nearest agent.
    _distanceCheckAgent = nullptr;
    ManagedBatchElement::OnAwake();
}

}  // namespace fernwick
