#include "engine/render/renderers/Renderer.h"
#include "game/visuals/batcher/groups/DefaultBatchElement.h"
#include "game/visuals/toon/QvToonMaterial.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

class ToiletHaze : public PlayTest {};

TEST_F(ToiletHaze, APlungerCarriedIntoTheSmokyRestroomTakesOnItsHazeAndLosesItOutside) {
    SceneObject& plunger = player.TakeFromShop("Plunger");
    const Ref<Renderer> renderer = plunger.GetComponent<Renderer>();
    ASSERT_TRUE(renderer);
    const auto shown = [&] { return renderer->SharedMaterials().front()->Name(); };
    const std::string own = shown();

    // Out of the janitor's room, through the hall and into the smoke of the two burning bins.
    ASSERT_TRUE(player.WalkNear({-5, 0, -6.4f}, 0.4f));
    ASSERT_TRUE(player.WalkAlong({{-5, 0, -7.2f}, {-5, 0, -9.5f}}));
    player.Wait(0.6f);
    EXPECT_EQ(shown(), "restroom_haze");
    EXPECT_GT(QvToonMaterial(renderer->SharedMaterials().front()).HighGradientOpacity().Get(), 0.5f);
    player.LookAt(player.EyePosition() + Vec3(0, -0.6f, -1));
    player.Wait(0.1f);
    Player::TakePicture("toilet_haze_plunger");

    ASSERT_TRUE(player.WalkAlong({{-5, 0, -7.2f}, {-5, 0, -5.5f}}));
    player.Wait(0.6f);
    EXPECT_EQ(shown(), own);
}

TEST_F(ToiletHaze, ASpareRollRestingInTheSmokeIsHazedAndKeptOutOfTheMergeAndMergesAgainOutside) {
    SceneObject& roll = Player::Find("Props/Restroom/ToiletRoll3");
    const Ref<Renderer> renderer = roll.GetComponent<Renderer>();
    const Ref<DefaultBatchElement> element = roll.GetComponentInChildren<DefaultBatchElement>();
    ASSERT_TRUE(renderer && element);
    const auto shown = [&] { return renderer->SharedMaterials().front()->Name(); };

    player.PlaceAt({-6.6f, 0, -10.6f});
    ASSERT_TRUE(player.WalkNear(roll.Position(), 1.1f));
    player.LookAt(roll.Position() + Vec3(0, 0.2f, 0));
    // Long enough for any resting prop to have merged.
    player.Wait(12);
    EXPECT_EQ(shown(), "restroom_haze");
    EXPECT_TRUE(element->IsSleeping()) << "it draws itself, kept out on purpose";
    EXPECT_FALSE(element->IsBatched());
    Player::TakePicture("toilet_haze_spare_roll");

    // Out of the room (it stands in a cabin's corner, so it is set there), its own look comes back and it merges.
    roll.SetPosition({-4.6f, 0.1f, -4.8f});
    ASSERT_TRUE(player.WaitUntil([&] { return shown() != "restroom_haze"; }, 2));
    EXPECT_TRUE(player.WaitUntil([&] { return element->IsBatched(); }, 15)) << "in the hall it merges";
}

}  // namespace
}  // namespace fernwick::test
