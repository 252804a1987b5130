/*
 * Declares the link to the pickup as a setting that must be given.
 */
#include "game/grab/pickups/PickupReference.h"

#include "game/grab/pickups/Pickup.h"

namespace fernwick {

void PickupReference::Describe(Schema<PickupReference>& schema) {
    schema.Required("pickup", &PickupReference::_pickup);
}

}  // namespace fernwick
