#include "engine/render/renderers/Renderer.h"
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

}  // namespace
}  // namespace fernwick::test
