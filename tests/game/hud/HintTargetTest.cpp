/*
 * Measures that a hint marker can switch between its near and far states repeatedly without
 * allocating. The fixture writes a small main scene, starts it, and points a marker at a stain;
 * the test then moves the camera to and fro, once to warm up and three times under an allocation
 * counter.
 */
#include "engine/scene/Scenes.h"
#include "game/grab/hints/IHintableTarget.h"
#include "game/hud/hints/HintTarget.h"
#include "support/AllocationCounter.h"
#include "support/EngineTest.h"

namespace fernwick {
namespace {

/// A stain that a marker may point at.
struct Stain final : Component, IHintableTarget {
    static void Describe(Schema<Stain>& schema) { schema.NoSettings(); }
    SceneObject& Transform() const override { return Owner(); }
    Vec3 HintOffset() const override { return {0, 0.3f, 0}; }
    IncomeType GetIncomeType() const override { return IncomeType::DirtCleanLower; }
};

/// The club's marker over a stain 10 m ahead of the player.
class HintTargetTest : public test::EngineTest {
protected:
    // Both scene files have to be written before Scenes::Start, which loads the scene by name.
    HintTargetTest() {
        WriteContent("scenes/project.json", R"({"children": {"Project": {"components": {
            "GlobalInstaller": {"sceneLoadingServicePrefab": "prefabs/core/scene_loading_service"}}}}})");
        WriteContent("scenes/MainScene.json", R"({"children": {
            "Core": {"prefab": "scenes/main/core", "children": {"Records": null}},
            "Save": {"components": {"SaveServiceInstaller": {}}},
            "Progress": {"components": {"NextDayLaunchLogic": {}, "NextDayLaunchLogicInstaller": {"nextDayLaunchLogic": "."},
                "IncomeLogic": {"incomeEntries": [], "incomeTakeFx": "Payout"}, "IncomeLogicInstaller": {"incomeLogic": "."}},
                "children": {"Payout": {"components": {"ParticleSystem": {}}}}},
            "Camera": {"tag": "MainCamera", "position": [0, 1.6, 0], "components": {"Camera": {}}}}})");
        Scenes::Start("MainScene");
        camera = Scenes::Find("Camera");
        stain = Spawn(R"({"position": [0, 0, 10], "components": {"Stain": {}}})").GetComponent<Stain>();
        marker = Spawn(R"({"prefab": "prefabs/hud/hint_marker"})").GetComponent<HintTarget>();
        marker->SetTarget(HintSpawnData::For(*stain), false, {});
        RunFrames(2);
    }

    // Moves the camera from 10 m to half a metre from the stain along z and back, with a second at
    // each end for the marker to react. The checks prove that both changes really happened, so a
    // count of zero cannot come from a marker that stood still.
    void WalkUpAndBack() {
        camera->SetPosition({0, 1.6f, 9.5f});
        RunSeconds(1);
        EXPECT_TRUE(marker->IsApproached());
        camera->SetPosition({0, 1.6f, 0});
        RunSeconds(1);
        EXPECT_FALSE(marker->IsApproached());
    }

    Ref<SceneObject> camera;
    Ref<Stain> stain;
    Ref<HintTarget> marker;
};

TEST_F(HintTargetTest, ThePlayerComingCloseAgainAndAgainTakesNoNewMemory) {
    ASSERT_FALSE(marker->IsApproached());
    WalkUpAndBack();  // the tweens' first room
    // Created after the warm-up walk, so what that walk allocates is left out of the count.
    const test::AllocationCounter allocations;
    for (int round = 0; round < 3; ++round) WalkUpAndBack();
    EXPECT_EQ(allocations.Count(), 0u);
}

}  // namespace
}  // namespace fernwick
