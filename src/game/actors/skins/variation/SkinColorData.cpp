/*
 * Registers the palette's colour list as a data field on top of what a record already registers.
 */
#include "game/actors/skins/variation/SkinColorData.h"

namespace fernwick {

void SkinColorData::Describe(Schema<SkinColorData>& schema) {
    schema.Extends<Record>().Field("colors", &SkinColorData::_colors);
}

}  // namespace fernwick
