/*
 * Checks how one drop falls, fades and goes out, and how a controller keeps a fixed number of
 * drops for reuse. The drops come from one piece of prefab text, spawned directly or loaded by the
 * controller from a content file. Preparing a drop makes it active and whole, and dissolving
 * starts a fade that ends with the drop switched off. The fading tests run part of a delay or fade
 * and then look at the active flag, the dissolving flag and the material's _Dissolve value.
 */
#include "engine/physics/SphereCollider.h"
#include "game/actors/face/tears/TearsController.h"
#include "support/AllocationCounter.h"
#include "support/EngineTest.h"

namespace fernwick {
namespace {

// The collider starts as a trigger, so finding it solid later shows that Prepare changed it. The
// delay of 1 second is what the timings below count from.
constexpr std::string_view Drop = R"({"components": {
    "RigidBody": {"mass": 0.01}, "SphereCollider": {"radius": 0.01, "isTrigger": true},
    "MeshRenderer": {"mesh": "primitives#sphere", "material": "materials/unlit"},
    "Tear": {"rigidbody": ".", "collider": ".", "meshRenderers": ["."], "dissolveDelay": 1}}})";

class TearsTest : public test::EngineTest {
protected:
    TearsTest() { WriteContent("prefabs/test_tear.json", Drop); }

    // Reads the material through the renderer, so two drops can show different values only when
    // each has a material of its own.
    static float DissolveOf(const Tear& tear) {
        return tear.GetComponent<MeshRenderer>()->SharedMaterial()->GetFloat("_Dissolve");
    }
};

TEST_F(TearsTest, ADropSwitchedOnWithoutPreparingDissolvesAtOnce) {
    SceneObject& drop = Spawn(Drop);
    const Ref<Tear> tear = drop.GetComponent<Tear>();
    RunFrames(1);
    EXPECT_TRUE(tear->IsDissolving());
    // Still active after 0.45 seconds and gone after 0.55: this brackets the default fade at about
    // half a second, which the later timings rely on.
    RunSeconds(0.45f);
    EXPECT_TRUE(drop.IsActive());
    RunSeconds(0.1f);
    EXPECT_FALSE(drop.IsActive());
    EXPECT_FALSE(tear->IsDissolving());
}

TEST_F(TearsTest, APreparedDropFallsForItsDelayThenFadesAndGoesOut) {
    SceneObject& drop = Spawn(Drop);
    const Ref<Tear> tear = drop.GetComponent<Tear>();
    RunSeconds(0.6f);
    ASSERT_FALSE(drop.IsActive());

    drop.SetPosition({0, 5, 0});
    tear->Prepare();
    EXPECT_TRUE(drop.IsActive());
    EXPECT_FALSE(tear->Rigidbody().IsKinematic());
    EXPECT_FALSE(drop.GetComponent<SphereCollider>()->IsTrigger());
    RunSeconds(0.9f);
    EXPECT_FALSE(tear->IsDissolving());
    EXPECT_LT(drop.Position().y, 4.0f);  // it falls
    // Now 1.25 seconds after Prepare: the delay ended at 1, so the fade of half a second is about
    // half done.
    RunSeconds(0.35f);
    EXPECT_TRUE(tear->IsDissolving());
    const float halfWay = DissolveOf(*tear);
    EXPECT_GT(halfWay, 0.2f);
    EXPECT_LT(halfWay, 1.0f);
    tear->Dissolve(10);  // already dissolving: no new, slower fade
    // This reaches 1.6 seconds, past the end of the first fade at about 1.5. Had the call for ten
    // seconds taken over, the drop would still be active.
    RunSeconds(0.35f);
    EXPECT_FALSE(drop.IsActive());
    EXPECT_EQ(DissolveOf(*tear), 0);
}

TEST_F(TearsTest, PreparingADissolvingDropMakesItWholeAgain) {
    SceneObject& drop = Spawn(Drop);
    const Ref<Tear> tear = drop.GetComponent<Tear>();
    RunSeconds(0.25f);
    ASSERT_TRUE(tear->IsDissolving());
    tear->Prepare();
    EXPECT_FALSE(tear->IsDissolving());
    EXPECT_EQ(DissolveOf(*tear), 0);
    // The interrupted fade would have ended by now, 0.75 seconds after the spawn, but the new
    // delay of 1 second has not. A drop still active therefore shows that Prepare cancelled the
    // old fade.
    RunSeconds(0.5f);
    EXPECT_TRUE(drop.IsActive());
}

TEST_F(TearsTest, DropsFadeEachByItself) {
    const Ref<Tear> first = Spawn(Drop).GetComponent<Tear>();
    const Ref<Tear> second = Spawn(Drop).GetComponent<Tear>();
    RunFrames(1);
    // Both drops began to dissolve in the frame before, so only the first should go on fading.
    second->Prepare();
    RunSeconds(0.25f);
    EXPECT_GT(DissolveOf(*first), 0.2f);
    EXPECT_EQ(DissolveOf(*second), 0);
}

TEST_F(TearsTest, TheControllerFillsARingAndHandsOutTheOldestDrop) {
    SceneObject& controller = Spawn(R"({"components": {"TearsController": {
        "scale": [0.5, 0.8], "dissolveDelay": [2, 3], "tearBuffer": "Buffer", "tear": "prefabs/test_tear",
        "maxProjectiles": 3}}, "children": {"Buffer": {}}})");
    RunFrames(1);
    const Ref<TearsController> tears = controller.GetComponent<TearsController>();
    ASSERT_EQ(tears->Count(), 3);
    std::vector<Ref<Tear>> handed;
    // Four draws from a ring of three: the fourth comes round to the first drop again.
    for (int draw = 0; draw < 4; ++draw) handed.push_back(tears->GetTearPiece());
    EXPECT_EQ(handed[3], handed[0]);
    EXPECT_NE(handed[1], handed[0]);
    EXPECT_NE(handed[2], handed[1]);
    for (int index = 0; index < 3; ++index) {
        const Tear& tear = *handed[index];
        EXPECT_FALSE(tear.Owner().IsActive());
        EXPECT_EQ(tear.Owner().Parent(), controller.Find("Buffer").Get());
        EXPECT_GE(tear.Owner().LocalScale().x, 0.5f);
        EXPECT_LE(tear.Owner().LocalScale().x, 0.8f);
        EXPECT_GE(tear.DissolveDelay(), 2);
        EXPECT_LE(tear.DissolveDelay(), 3);
        EXPECT_GE(tear.Seed(), 0);
        EXPECT_LE(tear.Seed(), 100);
    }
    // The drops hang below the controller's child, so they go with it and the references held here
    // turn empty.
    controller.Destroy();
    RunFrames(1);
    EXPECT_FALSE(handed[0]);
}

// A guest cries while he burns or runs: the first fall of each drop must not be where its material is copied.
TEST_F(TearsTest, TheControllerGivesEachDropItsOwnMaterialBeforeItFirstFalls) {
    SceneObject& controller = Spawn(R"({"components": {"TearsController": {
        "tearBuffer": "Buffer", "tear": "prefabs/test_tear", "maxProjectiles": 2}}, "children": {"Buffer": {}}})");
    RunFrames(1);
    const Ref<TearsController> tears = controller.GetComponent<TearsController>();
    const Ref<Tear> first = tears->GetTearPiece();
    const Ref<Tear> second = tears->GetTearPiece();
    const auto materialOf = [](const Tear& tear) { return tear.GetComponent<MeshRenderer>()->SharedMaterial(); };
    const Asset<Material> own = materialOf(*first);
    ASSERT_FALSE(first->Owner().IsActive());
    EXPECT_NE(own, Assets::Load<Material>("materials/unlit"));
    EXPECT_NE(own, materialOf(*second));

    // Nor where what the drop writes on it as it falls first finds room.
    const PropertyId dissolve("_Dissolve"), velocity("_Velocity"), seed("_Seed");
    {
        // The property names are made before counting starts, and the closing brace ends the count
        // before the drop is prepared, so only the three writes are measured.
        const engine::test::AllocationCounter allocations;
        own->SetFloat(dissolve, 0);
        own->SetColor(velocity, Color(0, -1, 0, 0));
        own->SetFloat(seed, 7);
        EXPECT_EQ(allocations.Count(), 0u);
    }
    first->Prepare();
    RunFrames(2);
    EXPECT_EQ(materialOf(*first), own);
    first->Dissolve(0.2f);
    // Half of a fade of 0.2 seconds has passed, so the value should be near 0.5, on the very
    // material the drop had before it first fell.
    RunSeconds(0.1f);
    EXPECT_GT(own->GetFloat("_Dissolve"), 0.2f);
    EXPECT_EQ(materialOf(*second)->GetFloat("_Dissolve"), 0);
}

}  // namespace
}  // namespace fernwick
