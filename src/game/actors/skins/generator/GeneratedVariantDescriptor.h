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
    std::vector<std::string> selectedShortHairNames, selectedEyebrowNames, selectedShaveNames, selectedMakeupNames,
        selectedMakeupMaterialPaths;
    bool includeNoShortHair = false, includeNoShave = false, includeNoMakeup = false;
    Asset<ActorColorPreset> colorPreset;
};

}  // namespace fernwick
