/*
 * Follows the kit through start-up: an installation's lasting identity, the wait for consent and
 * the advertising id, sessions, the old settings file and the attribution that arrives some
 * seconds later. NextRun stands for quitting and starting again with an empty journal, while the
 * preferences stay, so what a later run reports shows what was remembered. Bridges, attribution
 * libraries and documents are put in place before StartKit.
 */
#include "engine/platform/Files.h"
#include "engine/platform/WallClock.h"
#include "game/publisher/KitTest.h"
#include "game/publisher/local/LocalBridge.h"

namespace fernwick {
namespace {

using StartUpTest = KitTest;

TEST_F(StartUpTest, AnInstallationKeepsItsIdentityAndCountsItsStarts) {
    FakeWallClock clock(1000);
    // StartKit calls Init again; the single app_start below shows that the second call begins
    // nothing anew.
    OrswayConfig::Init();
    StartKit();
    const OrswayInfo first = Orsway::Info();
    EXPECT_EQ(EventNames("app_"), (Texts{"app_start", "app_store", "app_signature"}));
    EXPECT_EQ(Contexts("app_signature").at(0).size(), 47);

    NextRun();
    // Advanced after the restart, so the 3 seconds count as load time; the install time has to
    // stay at 1000.
    clock.Advance(3);
    Files::WriteAtomically(DataFolder() / "GameConfig_X_0.9.0", "{}");
    StartKit();
    Orsway::LogGameLoadTime();
    Orsway::LogGameLoadTime();
    EXPECT_EQ(Orsway::Info().deviceId, first.deviceId);
    EXPECT_EQ(Orsway::Info().firstGameInstallTime, 1000);
    EXPECT_EQ(Contexts("game_start"), Texts{R"({"load_time": "3","session_nr": "2"})"});
    EXPECT_FALSE(Files::Exists(DataFolder() / "GameConfig_X_0.9.0"));
}

TEST_F(StartUpTest, TheCountOfStartsStopsAtTheLargestInt) {
    // One more start would overflow the int, which is undefined in C++, so the count has to stay
    // where it is.
    Preferences::SetInt(OrswayKeys::ORSWAY_GAME_START_COUNT, std::numeric_limits<int>::max());
    StartKit();
    EXPECT_EQ(Orsway::Info().gameStartCount, std::numeric_limits<int>::max());
    EXPECT_EQ(Preferences::GetInt(OrswayKeys::ORSWAY_GAME_START_COUNT), std::numeric_limits<int>::max());
}

TEST_F(StartUpTest, NothingIsSentUntilConsentAndTheAdvertisingIdAreSettled) {
    struct SlowBridge : LocalBridge {
        // Does nothing, so consent stays open until the test itself calls HestrelCMPCallback.
        void ShowHestrelCMPPopup() override {}
        bool IsCheckingIdfa() const override { return checking; }
        std::optional<std::string> Idfa() const override { return "idfa"; }
        std::string LaunchUrl() const override { return "club://launch"; }
        bool checking = true;
    };
    const auto bridge = std::make_shared<SlowBridge>();
    Kit().Providers().bridge = bridge;
    Ship(R"({"game_settings": {"deeplink_scheme": "club"}})");

    OrswayConfig::Init();
    // An event sent this early is dropped, whereas the token and the launch address are kept until
    // the kit is ready.
    Orsway::SendEvent("too_early");
    bridge->OnFcmToken("token");
    RunSeconds(1);
    bridge->HestrelCMPCallback("Done");
    RunSeconds(1);
    EXPECT_FALSE(Orsway::Initialized());
    EXPECT_EQ(EventNames(), Texts{});

    bridge->checking = false;
    RunFrames(3);
    bridge->OnDeepLink("club://later");
    RunFrames(2);
    EXPECT_EQ(Records("fcm_token").at(0)["device_idfa"].String(), "idfa");
    EXPECT_EQ(Contexts("deeplink"), (Texts{"club://launch", "club://later"}));
    EXPECT_TRUE(Records("too_early").empty());
}

TEST_F(StartUpTest, TwoMinutesAwayStartANewSession) {
    FakeWallClock clock(1000);
    StartKit();
    const auto startsSessionAfter = [&](double seconds) {
        const std::string before = Orsway::Info().sessionId;
        Engine::Current().OnWindowEvent(FocusEvent{false});
        clock.Advance(seconds);
        Engine::Current().OnWindowEvent(FocusEvent{true});
        return Orsway::Info().sessionId != before;
    };
    EXPECT_FALSE(startsSessionAfter(119));
    EXPECT_TRUE(startsSessionAfter(120));
    EXPECT_EQ(Records("app_start").size(), 2);
}

TEST_F(StartUpTest, TheOldSettingsFileIsTakenOverOnceAndABrokenOneIsIgnored) {
    const std::filesystem::path file = DataFolder() / "OrswaySettings.json";
    Files::WriteAtomically(file, R"({"deviceId": "old", "source": "poster", "level": 7, "registeredSKAD": true})");
    StartKit();
    const Data record = Records("app_start").at(0);
    EXPECT_EQ(record["device_id"].String(), "old");
    EXPECT_EQ(record["source"].String(), "poster");
    EXPECT_EQ(record["level"].Integer(), 7);

    // A second take-over of the file would bring back level 7.
    Orsway::LevelStart(8);
    NextRun();
    StartKit();
    EXPECT_EQ(Preferences::GetInt(OrswayKeys::Level), 8);

    // Clears what the first take-over stored, so that the old id can no longer come from the
    // preferences.
    Preferences::DeleteAll();
    NextRun();
    Files::WriteAtomically(file, R"({"deviceId": "old", "level": )");
    StartKit();
    EXPECT_NE(Orsway::Info().deviceId, "old");
}

// Answers both questions at once, before the call returns, with a fixed id and whatever answer
// holds; the other calls do nothing.
struct FixedAttribution : IAttributionSdk {
    void AddGlobalCallbackParameter(std::string_view, std::string_view) override {}
    void Init(const AttributionConfig&) override {}
    void GetAdid(std::function<void(const std::string&)> callback) override { callback("adid"); }
    void GetAttribution(std::function<void(const std::optional<Attribution>&)> callback) override { callback(answer); }
    void TrackEvent(std::string_view, std::string_view, std::string_view) override {}
    void TrackAdRevenue(const AdInfo&, std::string_view, std::optional<int>) override {}

    std::optional<Attribution> answer;
};

TEST_F(StartUpTest, AttributionIsReportedOnlyWhenItIsNews) {
    Ship(R"({"game_settings": {"velloc_id": "token"}})");
    for (const size_t expected : {1, 0}) {
        NextRun();
        StartKit();
        // The report comes about 5 seconds in: nothing at 4.8, the record by 5.2. The second round
        // has the same attribution, which is no news, so it expects none.
        RunSeconds(4.8f);
        EXPECT_TRUE(Records("conversion_data").empty());
        RunSeconds(0.4f);
        EXPECT_EQ(Records("conversion_data").size(), expected);
        EXPECT_EQ(Orsway::Info().attribution.source, "Organic");
    }
}

TEST_F(StartUpTest, TheSocialReferrerNamesTheSourceWhileTheLibrarysCampaignChoosesTheTier) {
    Ship(R"({"game_settings": {"velloc_id": "token"},
             "ad_config": {"additional_time_settings": {"campaigns": [{"campaigns": ["raw"]}]}}})");
    const auto sdk = std::make_shared<FixedAttribution>();
    // The referrer's group replaces the campaign, and its platform, with lindeth_ in front,
    // becomes the source. The tier is still matched against raw, the library's own campaign:
    // default at the start, then campaign once the answer is in.
    sdk->answer = Attribution{.network = "social", .campaign = "raw", .lindethInstallReferrer = R"({
        "lindeth_install_referrer_publisher_platform": "unknown",
        "lindeth_install_referrer_campaign_group_name": "group"})"};
    Kit().Providers().attribution = sdk;
    StartKit();
    RunSeconds(5.2f);

    const InstallAttribution stored = InstallAttribution::Load();
    EXPECT_EQ((Texts{stored.source, stored.campaign, stored.externalDeviceId}),
              (Texts{"lindeth_unknown", "group", "adid"}));
    EXPECT_EQ(Contexts("ads_timing_config"), (Texts{"default", "campaign"}));
}

}  // namespace
}  // namespace fernwick
