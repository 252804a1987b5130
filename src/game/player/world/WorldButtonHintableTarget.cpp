/*
 * Offers the target's hint offset and income type to its schema, without requiring either of them.
 */
#include "game/player/world/WorldButtonHintableTarget.h"

namespace fernwick {

void WorldButtonHintableTarget::Describe(Schema<WorldButtonHintableTarget>& schema) {
    schema.Field("hintOffset", &WorldButtonHintableTarget::_hintOffset)
        .Field("incomeType", &WorldButtonHintableTarget::_incomeType);
}

}  // namespace fernwick
