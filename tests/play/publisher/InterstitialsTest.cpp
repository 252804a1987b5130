/*
 * Plays the club with full-screen breaks timed by a document that the tests supply, and checks
 * when the warning panel, its countdown and the house card appear. The base fixture writes the
 * document before it opens the club, and the tests then measure in game time from that opening.
 * The derived fixture points the kit at a loopback server with unusable timings, and reopens the
 * club to see which values are used in their place, first from the server and then without it.
 */
#include "game/hud/ads/AdTimer.h"
#include "game/hud/ads/InterstitialService.h"
#include "game/publisher/Orsway.h"
#include "game/publisher/OrswayConfig.h"
#include "game/publisher/local/HouseAdCard.h"
#include "play/support/PlayTest.h"
#include "support/http/LoopbackServer.h"

namespace fernwick::test {
namespace {

/// A document with breaks as close as they may come: a countdown of 3 s after a cooldown of 27.
class Interstitials : public PlayTest {
protected:
    Interstitials() {
        WriteContent("config/publisher/game_config.json", R"({
            "ad_internals": {"interstitial_id": "house_interstitial"},
            "ad_config": {"after_start": 0, "after_rewarded": 0, "after_first_start": 0, "between_interstitial": 1},
            "game_config": {"interstisialCooldown": 27, "interstisialUITimer": 3}})");
        OpenClub();
    }
    void OpenClub() {
        Restart();
        Scenes::LoadProject();
        // The kit may wait on a server, which answers in real time.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!Orsway::Initialized() && std::chrono::steady_clock::now() < end) {
            RunFrames();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // ASSERT leaves only OpenClub, so a test body that calls it goes on with the player it had
        // before.
        ASSERT_TRUE(Orsway::Initialized());
        Scenes::LoadNow("MainScene");
        player = Player(InputMode::Touch);
    }
    static bool IsPanelDown() { return Player::Find("Top/Slider").LocalPosition().y < 0; }
    static std::string Countdown() { return Player::Find("Plate/Time").GetComponent<Text>()->GetText(); }
};

TEST_F(Interstitials, TheCountdownAndTheCardComeOnTimeAndAPopupHoldsThemOff) {
    player.Wait(26.5f);
    EXPECT_FALSE(IsPanelDown());
    player.Wait(1);
    EXPECT_TRUE(IsPanelDown());
    // Of the 27.5 s played, 27 are the cooldown, so 2.5 s of the countdown are left and show as 2,
    // not rounded up.
    EXPECT_EQ(Countdown(), "0m:02s");
    player.TakePicture("ad_timer");

    player.Tap("Settings/Open");
    player.Wait(5);
    // Five seconds would outlast the countdown, so the unchanged text means that the open popup
    // stops it.
    EXPECT_EQ(Countdown(), "0m:02s");
    player.Tap("Card/Back");
    player.Wait(1.5f);
    // Another 1.5 s have run since the popup closed, which leaves about 1 s, within the wait that
    // follows.
    EXPECT_FALSE(Orsway::IsInterstitialShowing());
    ASSERT_TRUE(player.WaitUntil(Orsway::IsInterstitialShowing, 1.5f));

    player.Wait(1);
    player.Tap(*FindComponent<HouseAdCard>()->Owner().Find("Card/Close"));
    player.Wait(0.5f);
    EXPECT_FALSE(IsPanelDown());
    EXPECT_FALSE(Get<InterstitialService>().IsInterstitialShowing());
    // Half a second of the new cooldown is already gone, so the panel is due in about 26.5 s.
    EXPECT_TRUE(player.WaitUntil(IsPanelDown, 27));
}

TEST_F(Interstitials, ARequestCallsOffTheBreakAndItsReleaseStartsAFullCooldown) {
    ASSERT_TRUE(player.WaitUntil(IsPanelDown, 30));
    Get<InterstitialService>().Disable("Darts");
    player.Wait(0.5f);
    // The 3 s countdown would have ended well within these 8 s had the request only hidden the
    // panel.
    EXPECT_FALSE(player.WaitUntil([] { return IsPanelDown() || Orsway::IsInterstitialShowing(); }, 8));

    Get<InterstitialService>().Enable("Darts");
    // The two waits bracket the 27 s between 26.9 and 27.4: a cooldown that had kept running while
    // disabled would end sooner.
    EXPECT_FALSE(player.WaitUntil(IsPanelDown, 26.9f));
    EXPECT_TRUE(player.WaitUntil(IsPanelDown, 0.5f));
}

/// A server that asks for breaks back to back, with every gate of its own open, and a countdown that never ends.
class HostileServer : public Interstitials {
protected:
    HostileServer() {
        const std::string versions =
            fmt::format("/configs/version/{}/{}", OrswayConfig::GameId, Engine::Current().Version());
        server.On(versions, LoopbackServer::Answer(fmt::format(R"({{"url": "{}"}})", server.Url("/document"))));
        server.On("/document", LoopbackServer::Answer(R"({
            "ad_internals": {"interstitial_id": "house_interstitial"},
            "ad_config": {"after_start": 0, "after_rewarded": 0, "after_first_start": 0, "between_interstitial": 0},
            "game_config": {"interstisialCooldown": 0, "interstisialUITimer": 1e30}})"));
        // The base constructor has already opened the club with its own document, so this address
        // counts from the next OpenClub on.
        PointAt(server.Url("/"));
    }
    void PointAt(const std::string& url) const {
        WriteContent(
            "config/publisher/orsway.json",
            fmt::format(
                R"({{"bundleId": "club.fernwick.game", "serverUrl": "{}", "appToken": "", "requestTimeout": 2}})",
                url));
    }

    /// The game time until the first break, or nothing within a minute and a half.
    float FirstBreak() {
        const float start = Time::Now();
        // A timeout gives 0, which fails the caller's check against 75.
        if (!player.WaitUntil(Orsway::IsInterstitialShowing, 90)) return 0;
        return Time::Now() - start;
    }

    LoopbackServer server;
};

TEST_F(HostileServer, TimingsThatWouldBringBreaksBackToBackAreRefusedWithOneLineAlsoFromTheCache) {
    for (const bool serverDown : {false, true}) {
        SCOPED_TRACE(serverDown ? "cached" : "served");
        int refusals = 0;
        // Listens before the club opens, since the refusals are logged while it does; each pass
        // starts its own count.
        const LogListener listener(
            [&](LogLevel, std::string_view line) { refusals += line.find("Refused") != line.npos; });
        if (serverDown) PointAt(LoopbackServer::DeadUrl());
        OpenClub();
        EXPECT_EQ(refusals, 2);
        EXPECT_EQ(OrswayConfig::RemoteConfig().interstisialCooldown, 60);
        EXPECT_EQ(OrswayConfig::RemoteConfig().interstisialUITimer, 15);
        // The replacement values add up: 60 s of cooldown and 15 of countdown.
        EXPECT_NEAR(FirstBreak(), 75, 1);
    }
}

}  // namespace
}  // namespace fernwick::test
