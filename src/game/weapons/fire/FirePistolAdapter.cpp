/*
 * Describes the adapter's data on top of its base's, storing the inherited gadget reference under
 * the name firePistol.
 */
#include "game/weapons/fire/FirePistolAdapter.h"

namespace fernwick {

void FirePistolAdapter::Describe(Schema<FirePistolAdapter>& schema) {
    schema.Extends<GadgetTriggerAdapter>().Field<Ref<FirePistol>, FirePistolAdapter>("firePistol",
                                                                                     &FirePistolAdapter::_gadget);
}

}  // namespace fernwick
