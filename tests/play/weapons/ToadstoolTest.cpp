#include "engine/render/pipeline/ColorGradePass.h"
#include "engine/render/pipeline/Rendering.h"
#include "game/player/hands/IHeldItemProvider.h"
#include "game/weapons/toadstool/LSDEffect.h"
#include "game/weapons/toadstool/Muhamor.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

/// The toadstools on the south lounge's low table, eaten a cap at a time.
class Toadstools : public PlayTest {
protected:
    void TakeTheToadstools() {
        player.PlaceAt({3.4f, 0, -5.2f}, 180);
        player.Wait(0.1f);
        player.LookAt("Props/Hall/Toadstool1");
        player.Wait(0.2f);
        player.Press(Verb::Grab);
        player.Wait(0.5f);
        const Ref<Component> held = Get<IHeldItemProvider>().HeldItem().As<Component>();
        ASSERT_TRUE(held && held->Owner().Name() == "Toadstool1");
        toadstool = held->Owner().GetComponent<Muhamor>();
        player.PlaceAt({-1.56f, 0, -4.9f}, 0);
        player.LookAt(Vec3{0, 1.2f, 0});
        player.Wait(0.2f);
    }
    static float Hue() { return LSDEffect::Instance()->Grade().Properties().GetFloat(ColorGradePass::HueShiftId); }

    Ref<Muhamor> toadstool;
};

TEST_F(Toadstools, ABiteSlowsTheClubToHalfSpeedAndBackToExactlyOneAndAPauseDuringItStaysPaused) {
    TakeTheToadstools();
    ASSERT_EQ(toadstool->PartsLeft(), 3);
    player.Press(Verb::Use);
    player.Wait(0.1f);
    EXPECT_EQ(toadstool->PartsLeft(), 2) << "a cap bitten off";
    EXPECT_TRUE(LSDEffect::Instance()->Grade().IsActive());
    EXPECT_FLOAT_EQ(Rendering::Settings().renderScale, 0.9f);
    EXPECT_TRUE(player.WaitUntil([] { return Time::Scale() < 0.51f; }, 3)) << "at full strength, half speed";
    EXPECT_NEAR(Time::Scale(), 0.5f, 0.01f);
    player.Wait(0.5f);
    player.TakePicture("gadgets_trip");
    EXPECT_NE(Hue(), 0) << "the colours swim on the way down";

    // A pause holds the clock still, trip or no trip, and the trip goes on after it.
    player.Tap("Settings/Open");
    player.Wait(0.5f);
    EXPECT_EQ(Time::Scale(), 0);
    player.Wait(1);
    EXPECT_EQ(Time::Scale(), 0) << "still paused";
    player.Tap("Card/Back");
    player.Wait(0.3f);
    EXPECT_GT(Time::Scale(), 0.5f);
    EXPECT_LT(Time::Scale(), 1);

    EXPECT_TRUE(player.WaitUntil([] { return !LSDEffect::Instance()->IsRunning(); }, 25));
    EXPECT_EQ(Time::Scale(), 1) << "back to exactly 1";
    EXPECT_EQ(Rendering::Settings().renderScale, 1);
    EXPECT_FALSE(LSDEffect::Instance()->Grade().IsActive());

    // Three caps, then the tuft; a second bite within the second is not taken. The second is the game's, which the
    // trip itself slows.
    player.Press(Verb::Use);
    player.Wait(0.3f);
    player.Press(Verb::Use);
    player.Wait(0.1f);
    EXPECT_EQ(toadstool->PartsLeft(), 1) << "too soon for another";
    for (int bite = 0; bite < 2; ++bite) {
        player.Wait(2.5f);
        player.Press(Verb::Use);
    }
    player.Wait(0.2f);
    EXPECT_FALSE(toadstool) << "eaten up";
    EXPECT_TRUE(LSDEffect::Instance()->IsRunning()) << "and the last bite tripped too";
}

// The club opened anew mid-trip (the player knocked out and waking) goes on at full speed: the old trip's routine
// is stopped with its scene before the trip itself goes.
TEST_F(Toadstools, ATripCutOffByTheClubOpeningAnewLeavesTheClockAtOne) {
    TakeTheToadstools();
    player.Press(Verb::Use);
    ASSERT_TRUE(player.WaitUntil([] { return Time::Scale() < 0.6f; }, 3));

    Scenes::LoadNow("MainScene");
    player = Player(player.Mode());
    player.Wait(0.5f);
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_EQ(Rendering::Settings().renderScale, 1);
    ASSERT_TRUE(LSDEffect::Instance());
    EXPECT_FALSE(LSDEffect::Instance()->IsRunning());
}

}  // namespace
}  // namespace fernwick::test
