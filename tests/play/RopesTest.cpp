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

}  // namespace
}  // namespace fernwick::test
