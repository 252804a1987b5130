/*
 * Takes over the settings of the keyed pool, adding none.
 */
#include "game/grab/pool/PickupPooling.h"

namespace fernwick {

void PickupPooling::Describe(Schema<PickupPooling>& schema) { schema.Extends<KeyedPool>(); }

}  // namespace fernwick
