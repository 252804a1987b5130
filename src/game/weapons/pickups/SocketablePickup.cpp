/*
 * Registers the kinds as one integer, so that flags can combine.
 */
#include "game/weapons/pickups/SocketablePickup.h"

namespace fernwick {

void SocketablePickup::Describe(Schema<SocketablePickup>& schema) {
    schema.Field("socketablePickupType", &SocketablePickup::_socketablePickupType);
}

}  // namespace fernwick
