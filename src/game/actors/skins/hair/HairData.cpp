/*
 * Registers the hair layers, colours and merging material with the schema, adding those of
 * HairData to the fields of Record.
 */
#include "game/actors/skins/hair/HairData.h"

namespace fernwick {

void HairPack::Describe(Schema<HairPack>& schema) { schema.Field("hairs", &HairPack::_hairs); }

void HairData::Describe(Schema<HairData>& schema) {
    schema.Extends<Record>()
        .Field("hairPacks", &HairData::_hairPacks)
        .Field("colors", &HairData::_colors)
        .Field("blitMaterial", &HairData::_blitMaterial);
}

}  // namespace fernwick
