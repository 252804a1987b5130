/*
 * Registers the spray adapter's reference to its can, the inherited _gadget, under the key
 * "gassSpray", beside the base trigger's fields.
 */
#include "game/weapons/gas/GassSprayAdapter.h"

namespace fernwick {

void GassSprayAdapter::Describe(Schema<GassSprayAdapter>& schema) {
    schema.Extends<GadgetTriggerAdapter>().Field<Ref<GassSpray>, GassSprayAdapter>("gassSpray",
                                                                                   &GassSprayAdapter::_gadget);
}

}  // namespace fernwick
