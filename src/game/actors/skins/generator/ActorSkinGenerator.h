#pragma once

#include "game/actors/skins/generator/GeneratedVariantDescriptor.h"
#include "game/actors/skins/generator/LodLevelSettings.h"
#include "game/actors/skins/generator/MeshPartConfig.h"
#include "game/core/collections/SerializableDictionary.h"

namespace fernwick {

/// Where the eyes, or the mouth, lie on each head mesh.
using HeadEyePosDict = SerializableDictionary<Asset<Mesh>, Vec3>;
using HeadMouthPosDict = SerializableDictionary<Asset<Mesh>, Vec3>;

/// The sources of one role that needs its own.
class SkinConfig final : public Record {
public:
    static void Describe(Schema<SkinConfig>& schema);

    GenderMeshSources& GetSourcesForGender(Gender gender) {
        return gender == Gender::Female ? femaleSources : maleSources;
    }
    TextureSourceConfig& GetTextureConfigForGender(Gender gender) {
        return gender == Gender::Female ? femaleTextureConfig : maleTextureConfig;
    }

    SkinType skinType = SkinType::Regular;
    GenderMeshSources maleSources, femaleSources;
    std::string sourceScanStatus = "Not scanned";
    std::string blendshapeScanStatus = "Not scanned";
    std::vector<BlendshapeBakeConfig> blendshapeConfigs;
    std::optional<TextureSourceConfig> textureConfig;  ///< Of an older layout.
    TextureSourceConfig maleTextureConfig, femaleTextureConfig;
};

/// What the skin generator keeps between runs of the authoring tools: its sources, rules and detail levels. The game
/// reads none of it; it reads the skins that the generator makes.
class ActorSkinGenerator final : public Record {
public:
    static void Describe(Schema<ActorSkinGenerator>& schema);

    static constexpr int DataVersion = 4;

    /// Brings settings of an older version up to this one, a step at a time.
    void ValidateData();
    int Version() const { return _dataVersion; }

    GenderMeshSources& GetSourcesForGender(Gender gender) {
        return gender == Gender::Female ? femaleSources : maleSources;
    }
    TextureSourceConfig& GetTextureConfigForGender(Gender gender) {
        return gender == Gender::Female ? femaleTextureConfig : maleTextureConfig;
    }
    /// The male sources, then the female.
    std::array<GenderMeshSources*, 2> GetAllGenderSources() { return {&maleSources, &femaleSources}; }
    /// The first that exists for the role; none if there is none.
    Asset<SkinConfig> GetSkinConfig(SkinType type) const;

    GenderMeshSources maleSources, femaleSources;
    std::string sourceScanStatus = "Not scanned";
    std::vector<BlendshapeBakeConfig> blendshapeConfigs;
    std::string blendshapeScanStatus = "Not scanned";
    TextureSourceConfig maleTextureConfig, femaleTextureConfig;
    Asset<Mesh> sharedTeeth;
    std::vector<Asset<SkinConfig>> skinConfigs;
    std::vector<VariantRuleSet> variantRules;
    int totalEstimatedVariants = 0;
    std::vector<GeneratedVariantDescriptor> previewVariants;
    int maxTotalVariants = 0;
    std::string outputFolder = "Assets/GeneratedSkins";
    std::string addressableGroupName = "ActorSkins";  ///< Where the made skins are listed by address.
    bool regenerateVariantsOnBuild = true;
    LodSourceMode lodSourceMode = LodSourceMode::UseFromSources;
    bool generateLOD0 = true, generateLOD1 = true, generateLOD2 = true, generateLOD3 = true;
    std::optional<LodLevelSettings> lodLevel0Settings = LodLevelSettings::ForLevel(0);
    std::optional<LodLevelSettings> lodLevel1Settings = LodLevelSettings::ForLevel(1);
    std::optional<LodLevelSettings> lodLevel2Settings = LodLevelSettings::ForLevel(2);
    std::optional<LodLevelSettings> lodLevel3Settings = LodLevelSettings::ForLevel(3);
    LodSimplificationOptions lodSimplificationOptions;
    std::optional<MeshTypeSimplificationWeights> meshTypeWeights = MeshTypeSimplificationWeights{};
    int seed = 42;
    std::vector<std::string> BakedBoneOrder;
    HeadEyePosDict headEyePosDict;
    HeadMouthPosDict headMouthPosDict;
    Vec3 hairRotationOffset, hairPositionOffset;
    float hairFresnelVBoost = 0;
    Vec3 beardRotationOffset{-90, 0, 0};  ///< Degrees.
    Vec3 beardPositionOffset;
    bool includeDecorativeTeeth = true;
    bool useMaximumQuality = false;
    std::string astcencPath;  ///< The texture encoder to run.

private:
    int _dataVersion = 0;
};

}  // namespace fernwick
