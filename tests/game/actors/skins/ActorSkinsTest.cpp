/*
 * Follows a skin from the pool to the body that wears it. A randomizer routine spreads a pool of
 * skins over a group of skin modules, and the tests then read eye positions, colours, meshes and
 * materials back from the actors. Other tests skip the randomizer and call Setup with a runtime
 * skin, which gives the module a material of its own. Hiding, eye colour and fading are checked
 * after that step, the last two by the colours they write to that material.
 */
#include <set>

#include "engine/render/material/Material.h"
#include "game/actors/ActorBodyTest.h"
#include "game/actors/skins/ActorFadeModule.h"
#include "game/actors/skins/ActorSkinModule.h"
#include "game/actors/skins/ActorSkinRandomizer.h"
#include "game/spatial/culling/CullingGroupElement.h"
#include "support/ExpectedError.h"

namespace fernwick {
namespace {

/// Actors with a body of two detail levels, and skins whose left eye's x tells them apart.
class ActorSkinsTest : public ActorBodyTest {
protected:
    // The body starts as two toon spheres, a shape no skin from Pool has, so the mesh tells
    // whether an actor has been dressed.
    Ref<ActorSkinModule> NewDressable() {
        Actor& actor = NewActor(R"("BodyReferencesModule": {"leftEyeTransform": "Eyes/L",
            "rightEyeTransform": "Eyes/R"}, "ActorSkinModule": {"lodRenderers": ["Near", "Far"],
            "additionalCullableObjects": ["Hat"], "cullingGroupElement": "."}, "CullingGroupElement": {})",
                                R"({"Eyes": {"children": {"L": {}, "R": {}}}, "Hat": {},
            "Near": {"components": {"SkinnedMeshRenderer": {"mesh": "primitives#sphere", "material": "materials/toon"}}},
            "Far": {"components": {"SkinnedMeshRenderer": {"mesh": "primitives#sphere", "material": "materials/toon"}}}})");
        return actor.GetModule<ActorSkinModule>();
    }

    std::vector<Ref<ActorSkinModule>> NewDressables(int count) {
        std::vector<Ref<ActorSkinModule>> modules;
        for (int i = 0; i < count; ++i) modules.push_back(NewDressable());
        RunFrames();
        return modules;
    }

    /// Skins of a cube and a cylinder, with many colours so that copies differ.
    static std::vector<Asset<ActorSkin>> Pool(int count) {
        auto preset = std::make_shared<ActorColorPreset>();
        preset->skinColors.clear();
        // Red is i / 4096, which a float holds exactly and which no other entry repeats, so red
        // alone identifies a colour.
        for (int i = 0; i < 4096; ++i) preset->skinColors.push_back(Color(i / 4096.0f, (i % 64) / 64.0f, 0.5f));
        std::vector<Asset<ActorSkin>> skins;
        for (int i = 0; i < count; ++i) {
            auto skin = std::make_shared<ActorSkin>();
            skin->LODReferences = {"primitives#cube", "primitives#cylinder"};
            // The skin's index travels in the eye's x, and SkinOf reads it back from the dressed
            // actor.
            skin->LeftEyeBonePos = Vec3(static_cast<float>(i), 0.07f, 0.1f);
            skin->ColorPreset = preset;
            skins.push_back(skin);
        }
        return skins;
    }

    // Returns once every module reports that it is set up. That holds for groups that cannot be
    // dressed as well: if their modules never reported it, the wait would fail.
    void Dress(std::vector<Asset<ActorSkin>> skins, int unique, const std::vector<Ref<ActorSkinModule>>& modules) {
        SceneObject& root = Spawn(R"({"components": {"ActorSkinRandomizer": {}}})");
        const Ref<ActorSkinRandomizer> randomizer = root.GetComponent<ActorSkinRandomizer>();
        randomizer->StartRoutine(randomizer->RandomizeSkins(std::move(skins), unique, modules));
        ASSERT_TRUE(RunUntil([&] { return std::ranges::all_of(modules, &ActorSkinModule::IsSetup); }));
    }

    static float SkinOf(const Ref<ActorSkinModule>& module) {
        return module->Owner().Find("Eyes/L")->LocalPosition().x;
    }
};

TEST_F(ActorSkinsTest, ACrowdSharesFewSkinsAndEachFewActorsACopy) {
    // The first three numbers go in: actors, skins asked for and skins on offer. The last two are
    // expected: the most skins to be seen, and the exact number of coloured copies.
    struct Case {
        int modules, unique, pool, skins, copies;
    };
    // The skins are limited by the smallest input: 20 asked for in the first case, 8 on offer in
    // the second and 10 actors in the third.
    for (const Case& c : {Case{45, 20, 30, 20, 40}, Case{30, 20, 8, 8, 8}, Case{10, 20, 25, 10, 10}}) {
        const auto modules = NewDressables(c.modules);
        Dress(Pool(c.pool), c.unique, modules);
        std::set<float> skins;
        std::map<float, int> wearers;  // By skin colour, which each copy draws anew.
        for (const auto& module : modules) skins.insert(SkinOf(module)), ++wearers[module->SkinColor().r];
        EXPECT_LE(skins.size(), size_t(c.skins)) << c.modules;
        EXPECT_EQ(wearers.size(), size_t(c.copies)) << c.modules;
        if (c.modules == 45) {
            EXPECT_EQ(skins.size(), 20u);
            // With 40 copies for 45 actors the last five start again from the first copy, so actor
            // 40 matches actor 0 and actor 44 matches actor 4.
            for (int m = 40; m < 45; ++m) EXPECT_EQ(modules[m]->SkinColor(), modules[m - 40]->SkinColor());
        }
        if (c.pool == 8) {
            // 30 actors over 8 copies come out as evenly as they can: six copies worn by 4 and two
            // worn by 3.
            for (const auto& [color, count] : wearers) EXPECT_TRUE(count == 3 || count == 4);
        }
        const Ref<SkinnedMeshRenderer> far = modules[0]->LodRenderers()[1];
        EXPECT_EQ(far->SharedMesh(), Assets::Load<Mesh>("primitives#cylinder"));
    }
}

TEST_F(ActorSkinsTest, AGroupThatCannotBeDressedKeepsItsLookAndLiftsTheCover) {
    const auto meshOf = [](const Ref<ActorSkinModule>& m) { return m->LodRenderers()[0]->SharedMesh(); };
    const Asset<Mesh> sphere = Assets::Load<Mesh>("primitives#sphere");
    // No skins; none asked for; a mesh that is not there.
    auto missing = Pool(2);
    // One of the two skins stays sound, yet all three actors must keep their spheres: a single
    // missing mesh fails the whole batch.
    missing[1]->LODReferences = {"primitives#nothing"};
    for (const auto& [skins, unique] : {std::pair{Pool(0), 5}, std::pair{Pool(3), 0}, std::pair{missing, 2}}) {
        const auto modules = NewDressables(3);
        std::optional<test::ExpectedError> failed;
        // A pool of 2 marks the case with the missing mesh, as the others have 0 and 3. The
        // optionals expect the errors in that round alone.
        if (skins.size() == 2) failed.emplace("Batch load of all LOD meshes failed");
        std::optional<test::ExpectedError> notThere;
        if (skins.size() == 2) notThere.emplace("no primitive \"nothing\"");
        Dress(skins, unique, modules);
        for (const auto& module : modules) EXPECT_EQ(meshOf(module), sphere);
    }
}

TEST_F(ActorSkinsTest, AFailedMaterialLeavesTheScenesMaterialsColoured) {
    const auto modules = NewDressables(1);
    auto skins = Pool(1);
    skins[0]->RuntimeMaterial = "materials/nothing";
    skins[0]->SetAssetName("Regular_001");
    // Taken before dressing, so that the checks below can tell that the renderer still has this
    // very material and that the drawn colour was written to it.
    const Asset<Material> own = modules[0]->LodRenderers()[0]->SharedMaterial();
    {
        test::ExpectedError failed("[ActorSkinRandomizer] Failed to load RuntimeMaterial for skin 'Regular_001'");
        test::ExpectedError notThere("materials/nothing");
        Dress(skins, 1, modules);
    }
    EXPECT_EQ(modules[0]->LodRenderers()[0]->SharedMaterial(), own);
    EXPECT_EQ(own->GetColor("_SkinColor"), modules[0]->SkinColor());
}

TEST_F(ActorSkinsTest, SetupPlacesTheEyesDrawsClothesAndMakesAMaterialOfItsOwn) {
    const Ref<ActorSkinModule> module = NewDressables(1)[0];
    int raisedWhileUnset = 0;
    // The first Setup raises the event before IsSetup turns true. The later ones find it true
    // already, so the count stays at 1 through all sixty rounds.
    module->OnSkinSetup.Add([&] { raisedWhileUnset += !module->IsSetup(); });
    const Asset<Material> shared = Assets::Load<Material>("materials/toon");
    shared->EnableKeyword("QV_HAS_MAKEUP");
    shared->SetFloat("_HasMakeup", 1);

    ActorSkinRuntime skin;
    skin.LeftEyeBonePos = {0.03f, 0.07f, 0.1f};
    skin.RuntimeMaterial = shared;
    skin.LODMeshes = std::make_shared<std::vector<Asset<Mesh>>>(std::vector{Assets::Load<Mesh>("primitives#cube")});
    skin.ClothingVariantCount = 3;
    skin.ClothingBaseMapIndices = {4, 7, 9};
    // One entry fewer than the base maps: clothing 2 has no surface index and gets 0, which makes
    // its cloth index (9, 0, 0, 0).
    skin.ClothingSurfaceMapIndices = {1, 2};
    skin.Gender = Gender::Female;
    skin.SkinColor = Color::Red;
    std::set<int> drawn;
    for (int i = 0; i < 60; ++i) {
        module->Setup(skin);
        // Setup writes its choice back into the skin passed to it, and the expected cloth index is
        // worked out from that.
        drawn.insert(skin.SelectedClothingIndex);
        const int base[] = {4, 7, 9}, surface[] = {1, 2, 0};
        EXPECT_EQ(module->ClothIndex(),
                  Vec4(base[skin.SelectedClothingIndex], surface[skin.SelectedClothingIndex], 0, 0));
    }
    // If the choices are even, sixty draws miss one of the three with a chance of less than one in
    // a billion.
    EXPECT_EQ(drawn.size(), 3u);
    EXPECT_EQ(raisedWhileUnset, 1);
    // The skin gives the left eye only; the right one is its mirror image in x.
    EXPECT_EQ(module->Owner().Find("Eyes/R")->LocalPosition(), Vec3(-0.03f, 0.07f, 0.1f));

    const Asset<Material> own = module->Materials()[0];
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->GetColor("_SkinColor"), Color::Red);
    EXPECT_EQ(own->GetVector("_ClothIndex"), module->ClothIndex());
    EXPECT_TRUE(own->IsKeywordEnabled("QV_HAS_MAKEUP")) << "a woman keeps the material's makeup";
    for (const Ref<SkinnedMeshRenderer>& renderer : module->LodRenderers()) {
        EXPECT_EQ(renderer->SharedMaterials(), std::vector{own});
        // There is one mesh for two detail levels, so both renderers must end up with it.
        EXPECT_EQ(renderer->SharedMesh(), (*skin.LODMeshes)[0]) << "the farthest mesh serves the rest";
    }

    skin.Gender = Gender::Male;
    module->Setup(skin);
    EXPECT_FALSE(module->Materials()[0]->IsKeywordEnabled("QV_HAS_MAKEUP"));
    EXPECT_EQ(module->Materials()[0]->GetFloat("_HasMakeup"), 0);
    EXPECT_TRUE(shared->IsKeywordEnabled("QV_HAS_MAKEUP")) << "the loaded material is never changed";
}

TEST_F(ActorSkinsTest, HidesTheBodyOutOfSightAndTweensTheEyes) {
    const Ref<ActorSkinModule> module = NewDressables(1)[0];
    ActorSkinRuntime skin;
    skin.RuntimeMaterial = Assets::Load<Material>("materials/toon");
    skin.EyeColor = Color::Blue;
    module->Setup(skin);
    // Calls the handler directly instead of moving a camera. Both the renderers and the additional
    // objects, here the hat, must follow it.
    module->GetComponent<CullingGroupElement>()->OnCullingStateChanged(CullingEvent{.isVisible = false});
    EXPECT_FALSE(module->LodRenderers()[1]->IsEnabled());
    EXPECT_FALSE(module->Owner().Find("Hat")->IsActiveSelf());
    module->GetComponent<CullingGroupElement>()->OnCullingStateChanged(CullingEvent{.isVisible = true});
    EXPECT_TRUE(module->LodRenderers()[1]->IsEnabled());

    module->UpdateEyeColor(Color::Green, 1);
    RunSeconds(0.5f);
    module->UpdateEyeColor(Color::Red, 0.5f);
    // Green would end 1 s after it began, and red at 0.5 + 0.5 s, the same moment. The wait runs
    // to 2 s, so a green tween left running would have had time to spoil the result.
    RunSeconds(1.5f);
    EXPECT_EQ(module->Materials()[0]->GetColor("_EyeColor"), Color::Red);
    module->ResetEyeColor(0.2f);
    RunSeconds(0.5f);
    // Resetting goes back to the eye colour of the skin given to Setup, not to the colour before
    // the last tween.
    EXPECT_EQ(module->Materials()[0]->GetColor("_EyeColor"), Color::Blue);
}

TEST_F(ActorSkinsTest, AFadeTintsTowardsItsColourAndBackFromWhereItWas) {
    Actor& actor = NewActor(R"("BodyReferencesModule": {}, "ActorSkinModule": {"lodRenderers": ["Body"]},
        "ActorFadeModule": {})",
                            R"({"Body": {"components": {"SkinnedMeshRenderer": {"mesh": "primitives#cube"}}}})");
    RunFrames();
    ActorSkinRuntime skin;
    skin.RuntimeMaterial = Assets::Load<Material>("materials/toon");
    // Has to come before the fade, because the material read on the next line is the one Setup
    // makes.
    actor.GetModule<ActorSkinModule>()->Setup(skin);
    const Asset<Material> material = actor.GetModule<ActorSkinModule>()->Materials()[0];
    const Ref<ActorFadeModule> fade = actor.GetModule<ActorFadeModule>();

    fade->AffectFade(Color::Red, 1);
    RunSeconds(1.1f);
    EXPECT_EQ(material->GetColor("_FadeColor"), Color::Red);
    EXPECT_EQ(fade->FadeAffectProgress(), 1);
    fade->StopFadeAffect(1);
    RunSeconds(1.1f);
    // Stopping takes away the alpha alone and keeps the red.
    EXPECT_EQ(material->GetColor("_FadeColor"), Color(1, 0, 0, 0));
    EXPECT_EQ(fade->FadeAffectProgress(), 0);

    // Half way to blue, a fade to green jumps to the midpoint between where it is and green, and goes on from there.
    fade->AffectFade(Color::Blue, 1);
    ASSERT_TRUE(RunUntil([&] { return fade->FadeAffectProgress() >= 0.5f; }));
    // Neither red nor blue has any green in it, so the green channel below comes from the new fade
    // alone. With progress carried over at 0.5 it is at about half strength after two frames; a
    // fade starting again from 0 would show almost none.
    const Color reached = material->GetColor("_FadeColor");
    const float progress = fade->FadeAffectProgress();
    fade->AffectFade(Color::Green, 1);
    RunFrames(2);
    EXPECT_GE(fade->FadeAffectProgress(), progress);
    EXPECT_NEAR(material->GetColor("_FadeColor").g, Lerp(reached, Color::Green, fade->FadeAffectProgress()).g, 0.02f);
}

TEST(ActorColorPresets, DrawWhiteFromAnEmptyListAndRandomizeNothingWithoutAPreset) {
    ActorColorPreset preset;
    preset.hairColors.clear();
    preset.eyeColors = {Color::Green};
    EXPECT_EQ(preset.GetRandomHairColor(), Color::White);
    EXPECT_EQ(preset.GetRandomEyeColor(), Color::Green);
    ActorSkinRuntime skin;
    skin.RandomizeColors(nullptr);
    // Without a preset the colours keep the value a new skin starts with.
    EXPECT_EQ(skin.SkinColor, Color::Clear);
    skin.RandomizeColors(&preset);
    // The emptied hair list gives white here too, through the same draw as above.
    EXPECT_EQ(skin.HairColor, Color::White);
}

}  // namespace
}  // namespace fernwick
