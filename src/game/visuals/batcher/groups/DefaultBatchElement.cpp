/*
 * Passes a wake or sleep on to the base only if it changes the state, so that listening groups do
 * not hear of the same state twice.
 */
#include "game/visuals/batcher/groups/DefaultBatchElement.h"

namespace fernwick {

void DefaultBatchElement::Describe(Schema<DefaultBatchElement>& schema) { schema.Extends<ManagedBatchElement>(); }

void DefaultBatchElement::ForceWake() {
    if (IsSleeping()) ManagedBatchElement::ForceWake();
}

void DefaultBatchElement::ForceSleep() {
    if (!IsSleeping()) ManagedBatchElement::ForceSleep();
}

}  // namespace fernwick
