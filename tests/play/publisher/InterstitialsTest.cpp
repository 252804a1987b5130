#include "game/hud/ads/AdTimer.h"
#include "game/hud/ads/InterstitialService.h"
#include "game/publisher/Orsway.h"
#include "game/publisher/local/HouseAdCard.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

/// A document with a break every 4 s, after a countdown of 3.
class Interstitials : public PlayTest {
protected:
    Interstitials() {
        WriteContent("config/publisher/game_config.json", R"({
            "ad_internals": {"interstitial_id": "house_interstitial"},
            "ad_config": {"after_start": 0, "after_rewarded": 0, "after_first_start": 0, "between_interstitial": 1},
            "game_config": {"interstisialCooldown": 4, "interstisialUITimer": 3}})");
        Restart();
        Scenes::LoadProject();
        EXPECT_TRUE(RunUntil(Orsway::Initialized));
        Scenes::LoadNow("MainScene");
        player = Player(InputMode::Touch);
    }
    static bool IsPanelDown() { return Player::Find("Top/Slider").LocalPosition().y < 0; }
    static std::string Countdown() { return Player::Find("Plate/Time").GetComponent<Text>()->GetText(); }
};

TEST_F(Interstitials, TheCountdownAndTheCardComeOnTimeAndAPopupHoldsThemOff) {
    player.Wait(3.5f);
    EXPECT_FALSE(IsPanelDown());
    player.Wait(1);
    EXPECT_TRUE(IsPanelDown());
    EXPECT_EQ(Countdown(), "0m:02s");
    player.TakePicture("ad_timer");

    player.Tap("Settings/Open");
    player.Wait(5);
    EXPECT_EQ(Countdown(), "0m:02s");
    player.Tap("Card/Back");
    player.Wait(1.5f);
    EXPECT_FALSE(Orsway::IsInterstitialShowing());
    ASSERT_TRUE(player.WaitUntil(Orsway::IsInterstitialShowing, 1.5f));

    player.Wait(1);
    player.Tap(*FindComponent<HouseAdCard>()->Owner().Find("Card/Close"));
    player.Wait(0.5f);
    EXPECT_FALSE(IsPanelDown());
    EXPECT_FALSE(Get<InterstitialService>().IsInterstitialShowing());
    EXPECT_TRUE(player.WaitUntil(IsPanelDown, 4));
}

TEST_F(Interstitials, ARequestCallsOffTheBreakAndItsReleaseStartsAFullCooldown) {
    ASSERT_TRUE(player.WaitUntil(IsPanelDown));
    Get<InterstitialService>().Disable("Darts");
    player.Wait(0.5f);
    EXPECT_FALSE(player.WaitUntil([] { return IsPanelDown() || Orsway::IsInterstitialShowing(); }, 8));

    Get<InterstitialService>().Enable("Darts");
    EXPECT_FALSE(player.WaitUntil(IsPanelDown, 3.9f));
    EXPECT_TRUE(player.WaitUntil(IsPanelDown, 0.5f));
}

}  // namespace
}  // namespace fernwick::test
