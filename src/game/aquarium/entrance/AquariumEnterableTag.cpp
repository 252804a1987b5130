/*
 * Offers the tag's one setting, the enter radius, to the schema.
 */
#include "game/aquarium/entrance/AquariumEnterableTag.h"

namespace fernwick {

void AquariumEnterableTag::Describe(Schema<AquariumEnterableTag>& schema) {
    schema.Field("enterRadius", &AquariumEnterableTag::_enterRadius);
}

}  // namespace fernwick
