/*
 * Subscribes to the guitar's event for finished strums and passes each one to the base class as a
 * use.
 */
#include "game/player/adapters/GuitarUseReporter.h"

#include "game/player/adapters/GuitarAdapter.h"

namespace fernwick {

void GuitarUseReporter::Describe(Schema<GuitarUseReporter>& schema) {
    schema.Extends<ItemUseReporter>().Required("guitarAdapter", &GuitarUseReporter::guitarAdapter);
}

void GuitarUseReporter::Subscribe() { guitarAdapter->OnUsed.Add(this, &GuitarUseReporter::NotifyUsed); }

void GuitarUseReporter::Unsubscribe() {
    // Checked because the guitar may already be gone by the time this unsubscribes.
    if (guitarAdapter) guitarAdapter->OnUsed.Remove(this, &GuitarUseReporter::NotifyUsed);
}

}  // namespace fernwick
