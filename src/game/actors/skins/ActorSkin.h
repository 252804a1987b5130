#pragma once

#include "game/actors/skins/ActorColorPreset.h"
#include "game/actors/skins/SkinType.h"

namespace fernwick {

/// One complete look of a body, ready to wear: its meshes from near to far, the material that colours them, and what
/// each copy may vary. Skins are loaded by address when the club starts, so they hold addresses, not the assets.
class ActorSkin final : public Record {
public:
    static void Describe(Schema<ActorSkin>& schema);

    int ClothingVariantCount() const { return static_cast<int>(ClothingBaseMapIndices.size()); }

    std::vector<std::string> LODReferences;  ///< Meshes, the nearest first: "models/people/guests/tourist#Mesh_LOD0".
    std::string RuntimeMaterial;             ///< The material all its meshes share; empty keeps the scene's ones.
    std::vector<std::string> HairsMapTextures;
    std::vector<int> HairsMapIndices;
    std::vector<int> AvailableHairsMapIndices;  ///< The hair overlays that a copy draws from.
    Vec3 LeftEyeBonePos;                        ///< Metres, in the head's space; the right eye mirrors it.
    fernwick::SkinType SkinType = fernwick::SkinType::Regular;
    fernwick::Gender Gender = fernwick::Gender::Male;
    float Fatness = 0;            ///< 0 slim, 1 fat; for the bones that the shape module bends.
    float HairFresnelVBoost = 0;  ///< Brightness added to the hair colour for its rim.
    std::vector<int> ClothingBaseMapIndices;
    std::vector<int> ClothingSurfaceMapIndices;
    Asset<ActorColorPreset> ColorPreset;
};

}  // namespace fernwick
