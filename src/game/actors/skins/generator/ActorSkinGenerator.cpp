/*
 * Registers the generator's settings under their field names, finds the sources of a role, and
 * upgrades older settings. The upgrade is a chain in which each step leaves the version number
 * that the next one tests, so a record at version 0 passes through all of them in a single call. A
 * record already at the current version passes every test by and stays unchanged.
 */
#include "game/actors/skins/generator/ActorSkinGenerator.h"

#include <set>

namespace fernwick {
namespace {

/// The weights of a detail level start as the shared ones, but for mouth and teeth, which start at 1 and careful.
MeshTypeSimplificationWeights SeededFrom(const MeshTypeSimplificationWeights& shared) {
    // Works on a copy, so the shared weights stay as they are. With a shared body of 0.8 and mouth
    // of 0.5, the level gets body 0.8 and mouth 1.
    MeshTypeSimplificationWeights weights = shared;
    weights.mouth = weights.teeth = 1;
    weights.mouthUseSloppy = weights.teethUseSloppy = false;
    return weights;
}

}  // namespace

void SkinConfig::Describe(Schema<SkinConfig>& schema) {
    using S = SkinConfig;
    schema.Extends<Record>().Field("skinType", &S::skinType).Field("maleSources", &S::maleSources);
    schema.Field("femaleSources", &S::femaleSources).Field("sourceScanStatus", &S::sourceScanStatus);
    schema.Field("blendshapeScanStatus", &S::blendshapeScanStatus).Field("blendshapeConfigs", &S::blendshapeConfigs);
    schema.Field("textureConfig", &S::textureConfig).Field("maleTextureConfig", &S::maleTextureConfig);
    schema.Field("femaleTextureConfig", &S::femaleTextureConfig);
}

void ActorSkinGenerator::Describe(Schema<ActorSkinGenerator>& schema) {
    using A = ActorSkinGenerator;
    // The version is registered without the underscore of its member. ValidateData decides by it
    // which steps remain to be done.
    schema.Extends<Record>().Field("dataVersion", &A::_dataVersion);
    schema.Field("maleSources", &A::maleSources).Field("femaleSources", &A::femaleSources);
    schema.Field("sourceScanStatus", &A::sourceScanStatus).Field("blendshapeConfigs", &A::blendshapeConfigs);
    schema.Field("blendshapeScanStatus", &A::blendshapeScanStatus);
    schema.Field("maleTextureConfig", &A::maleTextureConfig).Field("femaleTextureConfig", &A::femaleTextureConfig);
    schema.Field("sharedTeeth", &A::sharedTeeth).Field("skinConfigs", &A::skinConfigs);
    schema.Field("variantRules", &A::variantRules).Field("totalEstimatedVariants", &A::totalEstimatedVariants);
    schema.Field("previewVariants", &A::previewVariants).Field("maxTotalVariants", &A::maxTotalVariants);
    schema.Field("outputFolder", &A::outputFolder).Field("addressableGroupName", &A::addressableGroupName);
    schema.Field("regenerateVariantsOnBuild", &A::regenerateVariantsOnBuild).Field("lodSourceMode", &A::lodSourceMode);
    schema.Field("generateLOD0", &A::generateLOD0).Field("generateLOD1", &A::generateLOD1);
    schema.Field("generateLOD2", &A::generateLOD2).Field("generateLOD3", &A::generateLOD3);
    schema.Field("lodLevel0Settings", &A::lodLevel0Settings).Field("lodLevel1Settings", &A::lodLevel1Settings);
    schema.Field("lodLevel2Settings", &A::lodLevel2Settings).Field("lodLevel3Settings", &A::lodLevel3Settings);
    schema.Field("lodSimplificationOptions", &A::lodSimplificationOptions)
        .Field("meshTypeWeights", &A::meshTypeWeights);
    schema.Field("seed", &A::seed).Field("BakedBoneOrder", &A::BakedBoneOrder);
    schema.Field("headEyePosDict", &A::headEyePosDict).Field("headMouthPosDict", &A::headMouthPosDict);
    schema.Field("hairRotationOffset", &A::hairRotationOffset).Field("hairPositionOffset", &A::hairPositionOffset);
    schema.Field("hairFresnelVBoost", &A::hairFresnelVBoost).Field("beardRotationOffset", &A::beardRotationOffset);
    schema.Field("beardPositionOffset", &A::beardPositionOffset);
    schema.Field("includeDecorativeTeeth", &A::includeDecorativeTeeth)
        .Field("useMaximumQuality", &A::useMaximumQuality);
    schema.Field("astcencPath", &A::astcencPath);
}

Asset<SkinConfig> ActorSkinGenerator::GetSkinConfig(SkinType type) const {
    for (const Asset<SkinConfig>& config : skinConfigs) {
        // Empty slots in the list are passed over before their role is read.
        if (config && config->skinType == type) return config;
    }
    return nullptr;
}

void ActorSkinGenerator::ValidateData() {
    if (_dataVersion < 1) {
        for (VariantRuleSet& rule : variantRules) rule.enabled = true;
        _dataVersion = 1;
    }
    // A plain if rather than an else, here and below, so that a record just raised by the step
    // above goes on through this one in the same call.
    if (_dataVersion == 1) {
        // Only level 0 is filled in when it is missing. Missing levels 1 to 3 stay empty, and the
        // loop below passes them over.
        if (!lodLevel0Settings) lodLevel0Settings = LodLevelSettings::ForLevel(0);
        // Must come before the loop, which dereferences the shared weights to seed each level.
        if (!meshTypeWeights) meshTypeWeights.emplace();
        for (auto* level : {&lodLevel0Settings, &lodLevel1Settings, &lodLevel2Settings, &lodLevel3Settings}) {
            // The first test asks whether the level exists, the second whether it already has
            // weights of its own; those are left alone.
            if (*level && !(*level)->meshTypeWeights) (*level)->meshTypeWeights = SeededFrom(*meshTypeWeights);
        }
        _dataVersion = 2;
    }
    if (_dataVersion == 2) {
        for (VariantRuleSet& rule : variantRules) {
            // Replaces whatever mode a rule had, while the count is only raised to its minimum: 0
            // becomes 1, and 3 stays 3.
            rule.distributionMode = DistributionMode::Uniform;
            if (rule.constantCount < 1) rule.constantCount = 1;
        }
        _dataVersion = 3;
    }
    if (_dataVersion == 3) {
        // A shape that every level keeps is dropped from the far ones, unless the rule already says where.
        std::set<std::string> kept;
        // The names are gathered once from this record's own shapes; those listed in the separate
        // role configs are not consulted.
        for (const BlendshapeBakeConfig& config : blendshapeConfigs) {
            if (config.mode == BlendshapeMode::Keep) kept.insert(config.blendshapeName);
        }
        for (VariantRuleSet& rule : variantRules) {
            for (BlendshapePresetSelection& selection : rule.blendshapePresetSelections) {
                if (!kept.contains(selection.blendshapeName)) continue;
                // One flag is enough to count as a choice: a selection with only stripOnLod2 set
                // keeps just that one, and levels 1 and 3 are not added.
                if (selection.stripOnLod1 || selection.stripOnLod2 || selection.stripOnLod3) continue;
                selection.stripOnLod1 = selection.stripOnLod2 = selection.stripOnLod3 = true;
            }
        }
        // DataVersion is 4 here, the number after 3. If the constant is raised while this line
        // stays, a record at 3 jumps past any step added for version 4.
        _dataVersion = DataVersion;
    }
}

}  // namespace fernwick
