/*
 * Registers the fields of a planned skin and builds its names from them. The long name starts with
 * the short one and adds the baked presets and optional parts in a fixed order. Both names are
 * worked out afresh at each call from the current members, and neither call stores its result in
 * variantName.
 */
#include "game/actors/skins/generator/GeneratedVariantDescriptor.h"

#include "engine/base/EnumNames.h"

namespace fernwick {

void BlendshapeBakeInstruction::Describe(Schema<BlendshapeBakeInstruction>& schema) {
    schema.Field("blendshapeName", &BlendshapeBakeInstruction::blendshapeName)
        .Field("presetName", &BlendshapeBakeInstruction::presetName)
        .Field("value", &BlendshapeBakeInstruction::value);
}

void MaterialVariant::Describe(Schema<MaterialVariant>& schema) {
    using M = MaterialVariant;
    schema.Field("submeshMaterials", &M::submeshMaterials);
    // Base and surface indices are separate fields for each part, so the two maps of one part may
    // lie on different layers.
    schema.Field("BodySkinBaseMapIndex", &M::BodySkinBaseMapIndex)
        .Field("BodySkinSurfaceMapIndex", &M::BodySkinSurfaceMapIndex);
    schema.Field("HeadBaseMapIndex", &M::HeadBaseMapIndex).Field("HeadSurfaceMapIndex", &M::HeadSurfaceMapIndex);
    schema.Field("EyesBaseMapIndex", &M::EyesBaseMapIndex).Field("EyesSurfaceMapIndex", &M::EyesSurfaceMapIndex);
    schema.Field("HairBaseMapIndex", &M::HairBaseMapIndex).Field("HairSurfaceMapIndex", &M::HairSurfaceMapIndex);
    schema.Field("BeardBaseMapIndex", &M::BeardBaseMapIndex).Field("BeardSurfaceMapIndex", &M::BeardSurfaceMapIndex);
    schema.Field("MouthBaseMapIndex", &M::MouthBaseMapIndex).Field("MouthSurfaceMapIndex", &M::MouthSurfaceMapIndex);
    schema.Field("ClothingBaseMapIndices", &M::ClothingBaseMapIndices)
        .Field("ClothingSurfaceMapIndices", &M::ClothingSurfaceMapIndices);
}

void GeneratedVariantDescriptor::Describe(Schema<GeneratedVariantDescriptor>& schema) {
    using G = GeneratedVariantDescriptor;
    schema.Field("variantId", &G::variantId).Field("variantName", &G::variantName);
    schema.Field("sourceRuleIndex", &G::sourceRuleIndex).Field("gender", &G::gender).Field("skinType", &G::skinType);
    schema.Field("bodyMesh", &G::bodyMesh).Field("headMesh", &G::headMesh).Field("hairstyleMesh", &G::hairstyleMesh);
    schema.Field("beardMesh", &G::beardMesh).Field("eyeMesh", &G::eyeMesh).Field("mouthMesh", &G::mouthMesh);
    schema.Field("teethMesh", &G::teethMesh).Field("bakeInstructions", &G::bakeInstructions);
    schema.Field("spawnWeight", &G::spawnWeight).Field("submeshMappings", &G::submeshMappings);
    schema.Field("materialVariant", &G::materialVariant);
    schema.Field("selectedShortHairNames", &G::selectedShortHairNames);
    schema.Field("selectedEyebrowNames", &G::selectedEyebrowNames).Field("selectedShaveNames", &G::selectedShaveNames);
    schema.Field("selectedMakeupNames", &G::selectedMakeupNames);
    schema.Field("selectedMakeupMaterialPaths", &G::selectedMakeupMaterialPaths);
    schema.Field("includeNoShortHair", &G::includeNoShortHair).Field("includeNoShave", &G::includeNoShave);
    schema.Field("includeNoMakeup", &G::includeNoMakeup).Field("colorPreset", &G::colorPreset);
}

std::string GeneratedVariantDescriptor::GetShortName() const {
    // The number is padded to at least three digits but never cut: 7 gives "007", and 1234 stays
    // "1234".
    return fmt::format("{}_{:03}_{}", EnumName(skinType), variantId, EnumName(gender));
}

// Body, head, teeth and materials leave no trace in the name, so variants that differ only in
// those are told apart by variantId alone. For example, a male Boss with id 12, presets Fat and
// Old, no hair and a beard mesh named Full becomes "Boss_012_Male_Fat_Old_Bald_BFull".
std::string GeneratedVariantDescriptor::ComputeVariantName() const {
    std::string name = GetShortName();
    // Follows the order of the list, so the same presets in another order give another name. The
    // shape's name and its value are left out.
    for (const BlendshapeBakeInstruction& instruction : bakeInstructions) name += "_" + instruction.presetName;
    // Hair adds a piece either way, whereas the parts below add nothing when they are absent.
    name += hairstyleMesh ? "_H" + hairstyleMesh->Name() : "_Bald";
    if (beardMesh) name += "_B" + beardMesh->Name();
    if (eyeMesh) name += "_E" + eyeMesh->Name();
    if (mouthMesh) name += "_M" + mouthMesh->Name();
    return name;
}

}  // namespace fernwick
