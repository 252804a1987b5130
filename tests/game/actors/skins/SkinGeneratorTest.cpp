/*
 * Tests the skin generator's data types by themselves, with no scene or frames. Settings in an
 * older layout are filled in and then migrated, and small pure functions for ratios, vertex
 * colours and names are compared with worked values. Lookups are checked for their order and for
 * what they return when nothing matches.
 */
#include <gtest/gtest.h>

#include "game/actors/skins/generator/ActorSkinGenerator.h"

namespace fernwick {
namespace {

// The generator is put into a state that older settings could have, with values missing or unset,
// and one call must bring it to version 4.
TEST(SkinGenerator, OldSettingsAreBroughtUpToDateStepByStep) {
    ActorSkinGenerator generator;
    generator.variantRules.resize(2);
    generator.variantRules[0].enabled = false;
    generator.variantRules[0].distributionMode = DistributionMode::Constant;
    generator.variantRules[1].constantCount = 0;
    // A missing level must be created again, with a ratio of 1.
    generator.lodLevel0Settings.reset();
    // Level 2 loses its own weights, so they are seeded from the generator's: hair arrives as 0.4,
    // while mouth ignores the 0.3 set below.
    generator.lodLevel2Settings->meshTypeWeights.reset();
    generator.meshTypeWeights->hair = 0.4f;
    generator.meshTypeWeights->mouth = 0.3f;
    // One shape is kept and one baked, because the migration of the strip flags depends on that
    // mode.
    generator.blendshapeConfigs = {{"Smile", {}, BlendshapeMode::Keep, {}}, {"Fat", {}, BlendshapeMode::Bake, {}}};
    // The first two entries have no flag set. The third has one already, which marks it as decided
    // and must keep it from being filled in.
    generator.variantRules[0].blendshapePresetSelections = {
        {"Smile", {}, false, false, false}, {"Fat", {}, false, false, false}, {"Smile", {}, false, true, false}};
    generator.ValidateData();

    EXPECT_EQ(generator.Version(), 4);
    for (const VariantRuleSet& rule : generator.variantRules) {
        EXPECT_TRUE(rule.enabled);
        EXPECT_EQ(rule.distributionMode, DistributionMode::Uniform);
        EXPECT_EQ(rule.constantCount, 1);
    }
    ASSERT_TRUE(generator.lodLevel0Settings);
    EXPECT_EQ(generator.lodLevel0Settings->targetRatio, 1);
    const MeshTypeSimplificationWeights& seeded = *generator.lodLevel2Settings->meshTypeWeights;
    EXPECT_EQ(seeded.hair, 0.4f);
    EXPECT_EQ(seeded.mouth, 1) << "mouth and teeth start at 1";
    const auto& selections = generator.variantRules[0].blendshapePresetSelections;
    EXPECT_TRUE(selections[0].stripOnLod1 && selections[0].stripOnLod2 && selections[0].stripOnLod3);
    EXPECT_FALSE(selections[1].stripOnLod1) << "a baked shape is not kept";
    EXPECT_FALSE(selections[2].stripOnLod1) << "the rule said where already";

    // The first call turned this same flag back on. At version 4 the step must not run again, or a
    // rule could never be switched off for good.
    generator.variantRules[0].enabled = false;
    generator.ValidateData();
    EXPECT_FALSE(generator.variantRules[0].enabled) << "a settled asset is left alone";
}

TEST(SkinGenerator, WeightsScaleTheRatioUpToOneAndKeepMoreAboveIt) {
    // Below a weight of 1 the ratio is multiplied, as in 0.4 * 0.5 = 0.2, and a negative weight
    // stops at 0. Above 1 it is no plain product: 0.25 with weight 3 gives 1, where multiplying
    // would give 0.75.
    const std::tuple<float, float, float> cases[] = {
        {0.5f, 1.5f, 0.75f}, {0.25f, -1, 0}, {0.25f, 3, 1}, {0.4f, 0.5f, 0.2f}};
    for (const auto& [ratio, weight, result] : cases) {
        EXPECT_FLOAT_EQ(MeshTypeSimplificationWeights::ApplyWeight(ratio, weight), result) << ratio << " " << weight;
    }
}

TEST(SkinGenerator, VertexColoursCarryLayersClothingAndMask) {
    using namespace VertexColorEncoding;
    using SkinGenerator::BodyPart;
    // Each value gets one byte, so 300 wraps to 300 - 256 = 44, and the clothing flag becomes 1.
    EXPECT_EQ(Encode(300, 2, true, 4), (Color32{44, 2, 1, 4}));
    // What wrapped is lost: decoding gives 44 and not 300, so an index survives the round trip
    // only from 0 to 255.
    const Decoded decoded = Decode(Encode(300, 2, true, 4));
    EXPECT_EQ(std::tuple(decoded.baseIndex, decoded.surfaceIndex, decoded.isClothing, decoded.mask),
              std::tuple(44, 2, true, 4));
    // Here each value sits half a step up, so cutting off the fraction gives the whole number back
    // even after a small rounding error. False becomes 0.5.
    EXPECT_EQ(EncodeVector4(3, 1, false, 2), Vec4(3.5f, 1.5f, 0.5f, 2.5f));

    SubmeshDescriptor descriptor = SubmeshDescriptor::Create(2, BodyPart::Beard);
    EXPECT_EQ(descriptor.BaseMapIndex, -1);
    EXPECT_FALSE(descriptor.IsClothing);
    descriptor.BaseMapIndex = 7;
    // The descriptor's floats carry no half, and an unset surface index stays -1. A beard shares
    // the hair's mask.
    EXPECT_EQ(EncodeFloatFromDescriptor(descriptor), Vec4(7, -1, 0, MASK_HAIR));
    // Skin and clothing of the body share one mask, so the mask alone cannot tell them apart.
    const std::pair<BodyPart, int> masks[] = {{BodyPart::HeadSkin, MASK_HEAD},  {BodyPart::Eyes, MASK_EYE},
                                              {BodyPart::Hair, MASK_HAIR},      {BodyPart::Mouth, MASK_MOUTH},
                                              {BodyPart::BodySkin, MASK_OTHER}, {BodyPart::BodyClothing, MASK_OTHER}};
    for (const auto& [part, mask] : masks) EXPECT_EQ(GetMaterialMaskForBodyPart(part), mask);
    EXPECT_TRUE(SubmeshDescriptor::Create(0, BodyPart::HeadSkin).IsHead);
}

TEST(SkinGenerator, AVariantIsNamedByRoleNumberGenderPresetsAndParts) {
    GeneratedVariantDescriptor variant;
    variant.skinType = SkinType::Boss;
    variant.variantId = 5;
    // Of the two names here, the second goes into the variant's name. The 100 does not appear in
    // it.
    variant.bakeInstructions = {{"Fatness", "Fat", 100}};
    variant.hairstyleMesh = std::make_shared<Mesh>();
    variant.hairstyleMesh->SetName("Crew");
    variant.eyeMesh = std::make_shared<Mesh>();
    variant.eyeMesh->SetName("Blue");
    // The number is padded to three digits, and the gender is Male without being set. H and E come
    // before the names of the hair and eye meshes.
    EXPECT_EQ(variant.ComputeVariantName(), "Boss_005_Male_Fat_HCrew_EBlue");
    // Without a hair mesh the part is not dropped but replaced by Bald, so the name keeps its
    // shape.
    variant.hairstyleMesh = nullptr;
    variant.gender = Gender::Female;
    EXPECT_EQ(variant.ComputeVariantName(), "Boss_005_Female_Fat_Bald_EBlue");
    // The lookup goes by position, so adding or moving a role ahead of this one breaks the check.
    EXPECT_EQ(VariantRuleSet::GetAvailableSkinTypes().at(9).second, "Drummer");
}

TEST(SkinGenerator, AVariantsMaterialsLeaveOutWhatItsPartsDoNotHave) {
    const auto variant = Data::Parse(R"({"materialVariant": {"submeshMaterials": ["materials/skin"],
        "HeadBaseMapIndex": 3, "MouthSurfaceMapIndex": 0, "ClothingBaseMapIndices": [1, 4]}})")
                             .As<GeneratedVariantDescriptor>();
    ASSERT_TRUE(variant.materialVariant);
    const MaterialVariant& materials = *variant.materialVariant;
    // An index of 0 is a real choice and must survive, while one that the data leaves out reads as
    // -1.
    EXPECT_EQ(std::tuple(materials.HeadBaseMapIndex, materials.MouthSurfaceMapIndex, materials.BeardBaseMapIndex),
              std::tuple(3, 0, -1));
    EXPECT_EQ(materials.ClothingVariantCount(), 2);
    EXPECT_FALSE(GeneratedVariantDescriptor{}.materialVariant);
}

TEST(SkinGenerator, OldSourceLayoutsMoveIntoTheirLists) {
    MeshPartConfig meshes{.sourceFolder = "Heads", .prefix = "H_"};
    meshes.MigrateIfNeeded();
    ASSERT_EQ(meshes.sources->size(), 1u);
    EXPECT_EQ((*meshes.sources)[0].prefix, "H_");
    EXPECT_EQ(meshes.sourceFolder, "Heads") << "the old fields stay";

    // Texture sources differ from the mesh parts above: once an old path has moved, its field is
    // emptied.
    TextureSourceConfig textures;
    textures.eyeMaterialPath = "Eyes";
    // With its list gone, the body has nowhere to move the path to, so the path must not be
    // cleared.
    textures.bodySources.reset();
    textures.bodyMaterialsPath = "Bodies";
    textures.MigrateIfNeeded();
    EXPECT_EQ(textures.eyeSources->GetFirstSourceFolder(), "Eyes");
    EXPECT_EQ(textures.eyeSources->GetFirstSourcePrefix(), "");
    EXPECT_TRUE(textures.eyeMaterialPath.empty());
    EXPECT_EQ(textures.bodyMaterialsPath, "Bodies") << "a part that is not there keeps its old path";
    EXPECT_FALSE(textures.skinSources->HasAnySource());

    TexturePartConfig legacy{.sourceFolderLegacy = "Shaves"};
    legacy.MigrateIfNeeded();
    EXPECT_TRUE(legacy.HasAnySource());
    EXPECT_TRUE(legacy.sourceFolderLegacy.empty());
}

TEST(SkinGenerator, FindsTheFirstConfigOfARole) {
    ActorSkinGenerator generator;
    auto first = std::make_shared<SkinConfig>(), second = std::make_shared<SkinConfig>();
    first->skinType = second->skinType = SkinType::Security;
    // The null entry must be stepped over, and of two configs for the same role the earlier one
    // wins.
    generator.skinConfigs = {nullptr, first, second};
    EXPECT_EQ(generator.GetSkinConfig(SkinType::Security), first);
    EXPECT_EQ(generator.GetSkinConfig(SkinType::DJ), nullptr);
    // Addresses are compared, so the getters must hand out the generator's own sources and not
    // copies.
    EXPECT_EQ(&generator.GetSourcesForGender(Gender::Female), &generator.femaleSources);
    EXPECT_EQ(generator.GetAllGenderSources()[0], &generator.maleSources);
}

}  // namespace
}  // namespace fernwick
