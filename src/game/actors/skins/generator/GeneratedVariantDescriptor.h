#pragma once

#include "game/actors/skins/generator/VariantRuleSet.h"
#include "game/actors/skins/generator/VertexColorEncoding.h"

namespace fernwick {

/// One blend shape baked into a variant at one preset's weight.
struct BlendshapeBakeInstruction {
    static void Describe(Schema<BlendshapeBakeInstruction>& schema);

    std::string blendshapeName;
    std::string presetName;
    float value = 0;
};

/// The materials of a planned skin, and the layers of the texture arrays that each of its parts samples; -1 for a part
/// that it does not have.
struct MaterialVariant {
    static void Describe(Schema<MaterialVariant>& schema);

    int ClothingVariantCount() const { return static_cast<int>(ClothingBaseMapIndices.size()); }

    std::vector<std::string> submeshMaterials;  ///< Addresses, one for each sub-mesh.
    int BodySkinBaseMapIndex = -1, BodySkinSurfaceMapIndex = -1;
    int HeadBaseMapIndex = -1, HeadSurfaceMapIndex = -1;
    int EyesBaseMapIndex = -1, EyesSurfaceMapIndex = -1;
    int HairBaseMapIndex = -1, HairSurfaceMapIndex = -1;
    int BeardBaseMapIndex = -1, BeardSurfaceMapIndex = -1;
    int MouthBaseMapIndex = -1, MouthSurfaceMapIndex = -1;
    std::vector<int> ClothingBaseMapIndices;  ///< One for each look of the clothes.
    std::vector<int> ClothingSurfaceMapIndices;
};

/// A skin that the generator plans to make: its parts and what it bakes into them.
struct GeneratedVariantDescriptor {
    static void Describe(Schema<GeneratedVariantDescriptor>& schema);

    /// "Regular_007_Female".
    std::string GetShortName() const;
    /// The short name, each baked preset, and the parts: "Boss_005_Male_Fat_HCrew_EBlue"; "_Bald" without hair.
    std::string ComputeVariantName() const;

    int variantId = 0;
    std::string variantName;
    int sourceRuleIndex = -1;
    fernwick::Gender gender = fernwick::Gender::Male;
    SkinType skinType = SkinType::Regular;
    Asset<Mesh> bodyMesh, headMesh, hairstyleMesh, beardMesh, eyeMesh, mouthMesh, teethMesh;
    std::vector<BlendshapeBakeInstruction> bakeInstructions;
    float spawnWeight = 1;
    std::vector<SubmeshDescriptor> submeshMappings;
    std::optional<MaterialVariant> materialVariant;
    std::vector<std::string> selectedShortHairNames, selectedEyebrowNames, selectedShaveNames, selectedMakeupNames,
        selectedMakeupMaterialPaths;
    bool includeNoShortHair = false, includeNoShave = false, includeNoMakeup = false;
    Asset<ActorColorPreset> colorPreset;
};

}  // namespace fernwick
