/*
 * Takes over the settings of its base and adds none.
 */
#include "game/grab/pool/PickupPool.h"

namespace fernwick {

void PickupPool::Describe(Schema<PickupPool>& schema) { schema.Extends<ComponentPoolBase>(); }

}  // namespace fernwick
