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

}  // namespace
}  // namespace fernwick::test
