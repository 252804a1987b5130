/*
 * Registers the skin record's fields with the schema, each under the name of its member, on top of
 * what `Record` registers.
 */
#include "game/actors/skins/ActorSkin.h"

namespace fernwick {

// A new data member needs a line here too, or the schema knows nothing of it.
// `ClothingVariantCount` has none because it is worked out from the size of
// `ClothingBaseMapIndices`.
void ActorSkin::Describe(Schema<ActorSkin>& schema) {
    schema.Extends<Record>()
        .Field("LODReferences", &ActorSkin::LODReferences)
        .Field("RuntimeMaterial", &ActorSkin::RuntimeMaterial)
        .Field("HairsMapTextures", &ActorSkin::HairsMapTextures)
        .Field("HairsMapIndices", &ActorSkin::HairsMapIndices)
        .Field("AvailableHairsMapIndices", &ActorSkin::AvailableHairsMapIndices)
        .Field("LeftEyeBonePos", &ActorSkin::LeftEyeBonePos)
        .Field("SkinType", &ActorSkin::SkinType)
        .Field("Gender", &ActorSkin::Gender)
        .Field("Fatness", &ActorSkin::Fatness)
        .Field("HairFresnelVBoost", &ActorSkin::HairFresnelVBoost)
        .Field("ClothingBaseMapIndices", &ActorSkin::ClothingBaseMapIndices)
        .Field("ClothingSurfaceMapIndices", &ActorSkin::ClothingSurfaceMapIndices)
        .Field("ColorPreset", &ActorSkin::ColorPreset);
}

}  // namespace fernwick
