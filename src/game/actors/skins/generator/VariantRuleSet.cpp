/*
 * Registers the fields of a generator rule, and of the selections nested in it, with a schema, and
 * lists the skin types that a rule can be given. A rule holds its mesh toggles, blend shape
 * selections and texture toggles by value, and each of those types describes its own fields. A
 * field added to one of these structs must be registered in that struct's Describe to be known to
 * the schema.
 */
#include "game/actors/skins/generator/VariantRuleSet.h"

#include "engine/base/EnumNames.h"

namespace fernwick {

void BlendshapePreset::Describe(Schema<BlendshapePreset>& schema) {
    schema.Field("presetName", &BlendshapePreset::presetName).Field("value", &BlendshapePreset::value);
}

void BlendshapeBakeConfig::Describe(Schema<BlendshapeBakeConfig>& schema) {
    schema.Field("blendshapeName", &BlendshapeBakeConfig::blendshapeName)
        .Field("foundOnParts", &BlendshapeBakeConfig::foundOnParts)
        .Field("mode", &BlendshapeBakeConfig::mode)
        .Field("bakePresets", &BlendshapeBakeConfig::bakePresets);
}

void BlendshapePresetSelection::Describe(Schema<BlendshapePresetSelection>& schema) {
    using S = BlendshapePresetSelection;
    // Presets are referred to by name, not held here, so a preset that is renamed no longer
    // matches a selection made earlier.
    schema.Field("blendshapeName", &S::blendshapeName).Field("selectedPresetNames", &S::selectedPresetNames);
    // There are flags for levels 1 to 3 only; a selection has no way to drop the shape on level 0.
    schema.Field("stripOnLod1", &S::stripOnLod1)
        .Field("stripOnLod2", &S::stripOnLod2)
        .Field("stripOnLod3", &S::stripOnLod3);
}

void MeshToggle::Describe(Schema<MeshToggle>& schema) {
    schema.Field("selected", &MeshToggle::selected)
        .Field("ignoreShortHair", &MeshToggle::ignoreShortHair)
        .Field("mesh", &MeshToggle::mesh);
}

void TextureToggle::Describe(Schema<TextureToggle>& schema) {
    // A texture toggle starts out selected, whereas a mesh toggle starts out unselected. The
    // material is held as a path, not as an asset like the mesh.
    schema.Field("selected", &TextureToggle::selected)
        .Field("displayName", &TextureToggle::displayName)
        .Field("materialPath", &TextureToggle::materialPath);
}

void TextureVariantSelection::Describe(Schema<TextureVariantSelection>& schema) {
    using T = TextureVariantSelection;
    schema.Field("bodyTextures", &T::bodyTextures).Field("headTextures", &T::headTextures);
    schema.Field("eyebrowVariants", &T::eyebrowVariants).Field("shortHairVariants", &T::shortHairVariants);
    schema.Field("shaveVariants", &T::shaveVariants).Field("makeupVariants", &T::makeupVariants);
}

void VariantRuleSet::Describe(Schema<VariantRuleSet>& schema) {
    using V = VariantRuleSet;
    schema.Field("ruleName", &V::ruleName).Field("enabled", &V::enabled).Field("gender", &V::gender);
    schema.Field("skinType", &V::skinType).Field("spawnWeight", &V::spawnWeight);
    schema.Field("distributionMode", &V::distributionMode).Field("constantCount", &V::constantCount);
    schema.Field("bodySelection", &V::bodySelection).Field("headSelection", &V::headSelection);
    schema.Field("includeBald", &V::includeBald).Field("hairstyleSelection", &V::hairstyleSelection);
    schema.Field("includeNoBeard", &V::includeNoBeard).Field("beardSelection", &V::beardSelection);
    schema.Field("eyeSelection", &V::eyeSelection).Field("mouthSelection", &V::mouthSelection);
    schema.Field("blendshapePresetSelections", &V::blendshapePresetSelections);
    // These flags stand apart from the texture toggles, which sit one level down in
    // textureVariantSelection.
    schema.Field("includeNoShortHair", &V::includeNoShortHair).Field("includeNoShave", &V::includeNoShave);
    schema.Field("includeNoMakeup", &V::includeNoMakeup);
    schema.Field("textureVariantSelection", &V::textureVariantSelection).Field("colorPreset", &V::colorPreset);
    // Stored along with the settings, though it is an estimate and not a choice.
    schema.Field("estimatedVariantCount", &V::estimatedVariantCount);
}

std::vector<std::pair<SkinType, std::string>> VariantRuleSet::GetAvailableSkinTypes() {
    std::vector<std::pair<SkinType, std::string>> types;
    // Built from the enum's own entries, so a new skin type turns up here without a change to this
    // method. The list is built afresh for each call and belongs to the caller.
    for (const EnumEntry& entry : EnumEntries<SkinType>()) types.emplace_back(SkinType(entry.value), entry.name);
    return types;
}

}  // namespace fernwick
