/*
 * Registers the marker's offset as "hintOffset"; it starts at 0.3 along Y.
 */
#include "game/hud/hints/ZoneHintableTarget.h"

namespace fernwick {

void ZoneHintableTarget::Describe(Schema<ZoneHintableTarget>& schema) {
    schema.Field("hintOffset", &ZoneHintableTarget::_hintOffset);
}

}  // namespace fernwick
