#pragma once

#include "engine/render/mesh/Mesh.h"
#include "game/actors/skins/ActorColorPreset.h"
#include "game/actors/skins/SkinType.h"

namespace fernwick {

enum class BlendshapeMode { Keep = 0, Bake = 1, Remove = 2 };
enum class DistributionMode { Uniform = 0, Constant = 1 };

struct BlendshapePreset {
    static void Describe(Schema<BlendshapePreset>& schema);

    std::string presetName;
    float value = 0;  ///< 0..100.
};

/// A blend shape that the sources have, and what the generator does with it.
struct BlendshapeBakeConfig {
    static void Describe(Schema<BlendshapeBakeConfig>& schema);

    std::string blendshapeName;
    std::vector<std::string> foundOnParts;
    BlendshapeMode mode = BlendshapeMode::Keep;
    std::vector<BlendshapePreset> bakePresets;
};

/// Which presets of one blend shape a rule bakes, and on which far levels it drops the shape.
struct BlendshapePresetSelection {
    static void Describe(Schema<BlendshapePresetSelection>& schema);

    std::string blendshapeName;
    std::vector<std::string> selectedPresetNames;
    bool stripOnLod1 = false, stripOnLod2 = false, stripOnLod3 = false;
};

struct MeshToggle {
    static void Describe(Schema<MeshToggle>& schema);

    bool selected = false;
    bool ignoreShortHair = false;
    Asset<engine::Mesh> mesh;
};

struct TextureToggle {
    static void Describe(Schema<TextureToggle>& schema);

    bool selected = true;
    std::string displayName;
    std::string materialPath;
};

struct TextureVariantSelection {
    static void Describe(Schema<TextureVariantSelection>& schema);

    std::vector<TextureToggle> bodyTextures, headTextures, eyebrowVariants, shortHairVariants, shaveVariants,
        makeupVariants;
};

/// One rule of the generator: which parts, textures and presets it combines into skins of one role and gender.
struct VariantRuleSet {
    static void Describe(Schema<VariantRuleSet>& schema);

    /// Every role with its name, in the order of their values.
    static std::vector<std::pair<SkinType, std::string>> GetAvailableSkinTypes();

    std::string ruleName = "New Rule";
    bool enabled = true;
    fernwick::Gender gender = fernwick::Gender::Male;
    SkinType skinType = SkinType::Regular;
    float spawnWeight = 1;
    DistributionMode distributionMode = DistributionMode::Uniform;
    int constantCount = 1;
    std::vector<MeshToggle> bodySelection, headSelection;
    bool includeBald = false;
    std::vector<MeshToggle> hairstyleSelection;
    bool includeNoBeard = false;
    std::vector<MeshToggle> beardSelection, eyeSelection, mouthSelection;
    std::vector<BlendshapePresetSelection> blendshapePresetSelections;
    bool includeNoShortHair = false, includeNoShave = false, includeNoMakeup = false;
    TextureVariantSelection textureVariantSelection;
    Asset<ActorColorPreset> colorPreset;
    int estimatedVariantCount = 0;
};

}  // namespace fernwick
