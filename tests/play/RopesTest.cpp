#include "game/grab/hand/HandsGrabber.h"
#include "game/player/pause/GamePauseService.h"
#include "game/visuals/rope/Rope.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

using ClubRopes = PlayTest;

TEST_F(ClubRopes, TheCableDrapesOverTheBenchAndTheChainSwingsOnWithoutAJumpAfterAPause) {
    Rope& cable = *Scenes::Find("Ropes/Cable/Rope")->GetComponent<Rope>();
    Rope& chain = *Scenes::Find("Ropes/Chain/Rope")->GetComponent<Rope>();
    player.Wait(3);
    EXPECT_NEAR(cable.GetPositionAt(6).y, 0.92f, 0.02f);
    EXPECT_LT(Scenes::Find("Ropes/Cable/Plug")->Position().y, 0.6f);

    const float rest = chain.GetPositionAt(13).z;
    player.PlaceAt({0, 0, -9.3f}, 180);
    ASSERT_TRUE(player.WalkTo(Vec3(0, 0, -10.5f)));
    const Vec3 pushed = chain.GetPositionAt(13);
    EXPECT_GT(Abs(pushed.z - rest), 0.03f);

    Get<GamePauseService>().Request("test");
    RunSeconds(2);
    Get<GamePauseService>().Release("test");
    EXPECT_EQ(chain.GetPositionAt(13), pushed);
    RunFrames();
    EXPECT_LT(Distance(chain.GetPositionAt(13), pushed), 0.1f);
}

TEST_F(ClubRopes, ThePlugGoesAsFarAsItsCableAndIsPulledOutOfTheHandBeyond) {
    SceneObject& plug = *Scenes::Find("Ropes/Cable/Plug");
    const Vec3 reel = Scenes::Find("Ropes/Cable/Reel")->Position();
    Rope& cable = *Scenes::Find("Ropes/Cable/Rope")->GetComponent<Rope>();
    player.PlaceAt(Flat(plug.Position()) + Vec3(-0.5f, 0, -0.3f), 60);
    player.LookAt(plug);
    player.Wait(0.3f);
    player.Press(Verb::Grab);
    player.Wait(0.5f);
    ASSERT_TRUE(Get<HandsGrabber>().IsGrabbed());
    Player::TakePicture("plug_in_hand");

    // Held, the cable's end goes along with it; backing away from the bench, the player loses it at the cable's reach.
    EXPECT_LT(cable.GetClosestParticle(plug.Position()).distance, 0.03f);
    player.LookAt(reel);
    player.Steer({0, -1});
    EXPECT_TRUE(player.WaitUntil([&] { return !Get<HandsGrabber>().IsGrabbed(); }, 4));
    player.Steer({0, 0});
    EXPECT_LT(Distance(plug.Position(), reel), 1.6f);
    player.Wait(1.5f);
    player.LookAt(plug);
    player.Wait(0.1f);
    Player::TakePicture("plug_pulled_out");
    EXPECT_LE(Distance(plug.Position(), reel), 1.46f) << "the cable holds it within reach";
    EXPECT_LT(plug.Position().y, 0.2f) << "it has come down";
}

TEST_F(ClubRopes, TheVelvetRopeHangsInACurveThatBendsAwayFromThePlayer) {
    Rope& rope = *Scenes::Find("Ropes/VelvetRope/Rope")->GetComponent<Rope>();
    const SceneObject& middle = Player::Find("Ropes/VelvetRope/Rope/Bone8");
    // Smoothed once, the ninth point of the curve lies a quarter of the way back from the fifth particle.
    const auto smoothed = [&] { return 0.25f * rope.GetPositionAt(3) + 0.75f * rope.GetPositionAt(4); };
    player.PlaceAt({13.2f, 0, 1.9f}, 0);
    player.Wait(2);
    ASSERT_EQ(rope.GetMeasurements().particleCount, 9);
    // The velvet follows the rope all along, down to its lowest point and up to the posts again.
    EXPECT_LT(Distance(middle.Position(), smoothed()), 0.005f);
    EXPECT_NEAR(middle.Position().y, 0.62f, 0.06f);
    EXPECT_GT(Player::Find("Ropes/VelvetRope/Rope/Bone1").Position().y, middle.Position().y + 0.1f);
    EXPECT_NEAR(Distance(middle.Up(), Normalized(rope.GetPositionAt(5) - rope.GetPositionAt(3))), 0, 0.3f)
        << "each bone turns along the rope";
    player.LookAt(middle);
    player.TakePicture("velvet_rope");

    const Vec3 rest = middle.Position();
    // Up to the dancer who stands on the podium behind it.
    ASSERT_TRUE(player.WalkTo(Vec3(13.2f, 0, 3.3f)));
    EXPECT_GT(Distance(middle.Position(), rest), 0.05f) << "walked into, it gives way";
    EXPECT_LT(Distance(middle.Position(), smoothed()), 0.005f);
    player.Steer({});
    player.Turn({180, 0});
    player.LookAt(middle);
    player.TakePicture("velvet_rope_pushed");
}

}  // namespace
}  // namespace fernwick::test
