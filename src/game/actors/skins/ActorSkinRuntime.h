#pragma once

#include "engine/render/material/Material.h"
#include "engine/render/mesh/Mesh.h"
#include "game/actors/skins/ActorColorPreset.h"
#include "game/actors/skins/SkinType.h"

namespace fernwick {

/// The skin that one actor wears, or a few of them share: loaded meshes and material, and its own colours, clothing
/// and hair overlay. Copies of one skin share its mesh list and material.
struct ActorSkinRuntime {
    /// Nothing without a preset; otherwise one colour of each list, white from an empty one.
    void RandomizeColors(const ActorColorPreset* preset);

    Vec3 LeftEyeBonePos;
    float Fatness = 0;
    fernwick::Gender Gender = fernwick::Gender::Male;
    std::shared_ptr<std::vector<Asset<Mesh>>> LODMeshes = std::make_shared<std::vector<Asset<Mesh>>>(4);
    Asset<Material> RuntimeMaterial;
    int ClothingVariantCount = 0;
    std::vector<int> ClothingBaseMapIndices;
    std::vector<int> ClothingSurfaceMapIndices;
    int SelectedClothingIndex = 0;
    int OverlayIndex = 0;
    Color SkinColor = Color::Clear;
    Color HairColor = Color::Clear;
    Color HairFresnelColor = Color::Clear;
    Color EyeColor = Color::Clear;
    float SpawnWeight = 1;
    /// For a caller that dresses an actor with materials of its own rather than one runtime material.
    std::vector<Asset<Material>> Materials;
};

}  // namespace fernwick
