/*
 * Registers the launcher adapter's reference to its pack, the inherited _gadget, under the key
 * "fireworksPack".
 */
#include "game/weapons/fireworks/FireworksPackAdapter.h"

namespace fernwick {

void FireworksPackAdapter::Describe(Schema<FireworksPackAdapter>& schema) {
    schema.Extends<GadgetTriggerAdapter>().Field<Ref<FireworksPack>, FireworksPackAdapter>(
        "fireworksPack", &FireworksPackAdapter::_gadget);
}

}  // namespace fernwick
