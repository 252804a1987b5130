/*
 * Steps time by hand through a scene with two cubes and a glint manager, and checks the cubes'
 * active flags, the sparks and the pixels on the way. Load writes the content, swaps the scene in
 * and finds the two outline renderers, so it must run before small or large is used. The JSON
 * passed to it alters the scene, which is how one test adds a player and an area.
 */
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Scenes.h"
#include "game/visuals/outline/shine/ShineManager.h"
#include "game/visuals/outline/shine/ShineOutlineRenderer.h"
#include "support/render/PictureTest.h"

namespace fernwick {
namespace {

using namespace engine::test;

/// Two cubes, of 0.05 m and of 1 m, that glint in turn every 1.5 s.
class Shine : public PictureTest {
protected:
    void Load(std::string_view manager = "{}") {
        WriteContent("prefabs/item.json",
                     R"({"components": {"ShineOutlineRenderer": {}}, "children": {"Shape": {"components": {
            "MeshRenderer": {"mesh": "primitives#cube", "material": "materials/unlit", "properties": {"_BaseColor": "#000080"}}}}}})");
        Data scene = Data::Parse(R"({"children": {
            "Small": {"prefab": "prefabs/item", "position": [-1.5, 0, 0], "children": {"Shape": {"scale": 0.05}}},
            "Large": {"prefab": "prefabs/item"},
            "Shine": {"components": {"ShineManagerInstaller": {}, "ShineManager": {"shineInterval": 1.5}}}}})");
        // The argument is merged over the default scene, so a test names just what it adds or
        // changes.
        WriteContent("scenes/Shop.json", Data::Merge(scene, Data::Parse(manager)).ToString());
        camera->Owner().KeepAcrossScenes();
        Scenes::LoadNow("Shop");
        small = Scenes::Find("Small")->GetComponent<ShineOutlineRenderer>();
        large = Scenes::Find("Large")->GetComponent<ShineOutlineRenderer>();
        RunFrames();
    }

    Ref<ShineOutlineRenderer> small;
    Ref<ShineOutlineRenderer> large;
};

TEST_F(Shine, ItemsGlintOneAtATimeInTurnWithSparksAtTheEnd) {
    Load();
    ASSERT_TRUE(RunUntil([&] { return large->IsActive(); }, 2));
    const Ref<ParticleSystem> sparks = large->GetComponentInChildren<ParticleSystem>();
    // A turn lasts 1.5 s. Counted from the start of the large cube's turn, the checks fall at 0.8
    // s (no sparks yet), 1.1 s (sparks) and 1.6 s (the small cube's turn).
    RunSeconds(0.8f);
    EXPECT_FALSE(small->IsActive());
    EXPECT_EQ(sparks->ParticleCount(), 0);
    RunSeconds(0.3f);
    EXPECT_GT(sparks->ParticleCount(), 0);
    EXPECT_GT(MaxComponent(sparks->WorldBounds().Size()), 0.5f);
    RunSeconds(0.5f);
    EXPECT_FALSE(large->IsActive());
    EXPECT_TRUE(small->IsActive());
}

TEST_F(Shine, TheStreakCrossesTheItemAtAPaceThatSuitsItsSize) {
    Load();
    EXPECT_EQ(small->SweepMaterial()->GetFloat("_ShineSpeed"), 0.5f);
    EXPECT_EQ(small->SweepMaterial()->GetFloat("_ShineDiapasonOffset"), -3);
    EXPECT_EQ(large->SweepMaterial()->GetFloat("_ShineSpeed"), 1.5f);

    ASSERT_TRUE(RunUntil([&] { return large->IsActive(); }, 2));
    // The base colour #000080 has no green, so green at the centre comes from the streak, which
    // must not have got there yet.
    EXPECT_LT(At({}).g, 0.1f);
    EXPECT_TRUE(RunUntil([&] { return At({}).g > 0.6f; }, 0.5f));
    // The large cube reaches 0.5 m from its centre, so points at 0.7 m are background and the
    // streak must leave them black.
    EXPECT_TRUE(Shows(At({0.7f, 0.7f, 0}), Color::Black));
    EXPECT_TRUE(Shows(At({-0.7f, 0.7f, 0}), Color::Black));
}

TEST_F(Shine, NothingGlintsWhileThePlayerIsOutsideTheArea) {
    camera->Owner().SetActive(false);
    Load(R"({"children": {
        "Core": {"prefab": "scenes/main/core", "children": {"Records": null}},
        "Spatial": {"prefab": "scenes/main/spatial"},
        "Head": {"tag": "MainCamera", "position": [20, 0, 0], "components": {
            "Camera": {}, "DistanceCheckAgent": {"agentType": "Player", "collectAreas": true}}},
        "Shine": {"scale": 10, "components": {
            "DistanceCheckArea": {"areaFunction": "GameZoneArea"}, "ShineManager": {"gameplayArea": "."}}}}})");
    const auto anyGlints = [&] { return small->IsActive() || large->IsActive(); };
    // Four seconds cover two whole intervals of 1.5 s, so a manager that stays dark is not just
    // waiting for its next turn.
    EXPECT_FALSE(RunUntil(anyGlints, 4));
    EXPECT_LT(Rendering::Globals().GetColor("_GlobalShineColor").a, 0.01f);

    Scenes::Find("Head")->SetPosition({});
    EXPECT_TRUE(RunUntil(anyGlints, 2));
}

TEST_F(Shine, AnItemMayBeDestroyedOrDisabledInMidGlint) {
    Load();
    ASSERT_TRUE(RunUntil([&] { return large->IsActive(); }, 2));
    large->Owner().Destroy();
    // With one cube gone and the other disabled nothing is left to glint; enabling the small one
    // must be enough to bring it back.
    small->SetEnabled(false);
    EXPECT_FALSE(RunUntil([&] { return small->IsActive(); }, 4));
    small->SetEnabled(true);
    EXPECT_TRUE(RunUntil([&] { return small->IsActive(); }, 2));
}

}  // namespace
}  // namespace fernwick
