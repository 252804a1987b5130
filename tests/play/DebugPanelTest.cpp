/*
 * Plays the club with debugging turned on by the publisher's document, and once without it. The
 * fixture writes that document, restarts, and lets the publisher's start finish before the club's
 * scene loads; the tests then tap through the panel and compare the services' state, or read the
 * speed shown under the button.
 */
#include "engine/ui/Text.h"
#include "game/hud/ads/InterstitialService.h"
#include "game/hud/debug/DebugService.h"
#include "game/progress/money/MoneySystem.h"
#include "game/publisher/Orsway.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

/// A device whose remote document turns debugging on.
class DebugPanel : public PlayTest {
protected:
    DebugPanel() {
        WriteContent("config/publisher/game_config.json", R"({"game_config": {"DebugOn": true}})");
        Restart();
        Scenes::LoadProject();
        // A fatal ASSERT cannot be used in a constructor, so a failure here is noted and the
        // loading goes on.
        EXPECT_TRUE(RunUntil(Orsway::Initialized));
        Scenes::LoadNow("MainScene");
        // Replaces the player that the base fixture holds, now that the game has been restarted
        // and the club is loaded.
        player = Player(InputMode::Touch);
        player.Wait(0.3f);
    }
    static bool IsOpen() { return Player::Find("Debug/Dialog").IsActive(); }
};

TEST_F(DebugPanel, OpensFromTheHudToAddMoneyAndSwitchAdvertisementsOff) {
    ASSERT_TRUE(Player::Find("Debug/Open").IsActive());
    player.Tap("Debug/Open");
    player.Wait(0.3f);
    ASSERT_TRUE(IsOpen());
    player.TakePicture("debug_panel");

    const int before = Get<MoneySystem>().CurrentMoney();
    player.Tap("Debug/**/AddMoney");
    player.Wait(0.3f);
    EXPECT_EQ(Get<MoneySystem>().CurrentMoney(), before + 10000);

    player.Tap("Debug/**/Ads");
    player.Wait(0.3f);
    EXPECT_TRUE(Get<DebugService>().SkipAds());
    EXPECT_FALSE(Get<InterstitialService>().Enabled());
    // The same button switches back, so the second tap has to undo both effects of the first.
    player.Tap("Debug/**/Ads");
    player.Wait(0.3f);
    EXPECT_FALSE(Get<DebugService>().SkipAds());
    EXPECT_TRUE(Get<InterstitialService>().Enabled());

    player.Tap("Debug/**/Back");
    player.Wait(0.3f);
    EXPECT_FALSE(IsOpen());
}

TEST_F(DebugPanel, ShowsHowFastTheJanitorWalksUnderItsButton) {
    const Text& speed = *Player::Find("Debug/Open/Speed").GetComponent<Text>();
    // The label is parsed anew at each call. std::stof takes the number at its front, ignores what
    // follows, and throws if there is none.
    const auto shown = [&] { return std::stof(speed.GetText()); };
    EXPECT_EQ(shown(), 0) << "standing";

    player.Steer({0, 1});
    player.Wait(0.6f);
    // Counted as the club's other meters count, a frame's stride over the physics step: a walk shows well over 1.
    EXPECT_GT(shown(), 1) << speed.GetText();
    player.TakePicture("debug_speed");
    player.Steer({});
    ASSERT_TRUE(player.WaitUntil([&] { return shown() == 0; }, 1)) << speed.GetText();
}

/// The club as every player has it.
class DebugOff : public PlayTest {};

TEST_F(DebugOff, ThereIsNoDebugButton) {
    EXPECT_FALSE(Get<DebugService>().DebugOn());
    EXPECT_FALSE(Player::Find("Debug/Open").IsActive());
    EXPECT_FALSE(Player::Find("Debug/Dialog").IsActive());
}

}  // namespace
}  // namespace fernwick::test
