/*
 * Ties listing and listening to the time the reporter is enabled. Without a registry it still
 * listens and reports.
 */
#include "game/grab/reporters/ItemUseReporter.h"

#include "game/grab/pickups/Pickup.h"
#include "game/grab/reporters/ItemUseReporterRegistry.h"

namespace fernwick {

void ItemUseReporter::Describe(Schema<ItemUseReporter>& schema) {
    schema.Required("pickup", &ItemUseReporter::_pickup);
}

void ItemUseReporter::Inject(Container& services) { _registry = services.TryResolve<ItemUseReporterRegistry>(); }

PickupTypes ItemUseReporter::PickupType() const { return _pickup ? _pickup->PickupType() : PickupTypes(); }

void ItemUseReporter::OnEnable() {
    // Listed before it listens, and disabling undoes the two in reverse, so it is still listed
    // while it unsubscribes.
    if (_registry) _registry->Register(*this);
    Subscribe();
}

void ItemUseReporter::OnDisable() {
    Unsubscribe();
    if (_registry) _registry->Unregister(*this);
}

}  // namespace fernwick
