/*
 * Checks when rewarded cards, interstitials and banners may appear, what they report and how loads
 * are retried. Tests ship a settings document, start the kit and move its clock; some use the
 * house cards, others the ScriptedAds provider, whose notifications the test sends itself. Results
 * are read from the callbacks and the recorded events. Providers and the document have to be in
 * place before StartKit, and NextRun begins another run that keeps what was stored.
 */
#include "engine/ui/Canvas.h"
#include "game/publisher/KitTest.h"
#include "game/publisher/local/HouseAdCard.h"
#include "game/publisher/local/HouseAds.h"
#include "game/publisher/local/HouseBanner.h"

namespace fernwick {
namespace {

/// A provider that does nothing by itself, so that a test can play its part.
struct ScriptedAds : HouseAds {
    void Load(AdFormat, const std::string&) override { loadTimes.push_back(Time::Unscaled()); }
    bool IsReady(AdFormat, const std::string&) const override { return ready; }
    void Show(AdFormat, const std::string&, const std::string&, const std::string& data) override { customData = data; }
    void SetLocalExtraParameter(AdFormat, const std::string&, std::string_view key, const std::string&) override {
        extras.emplace_back(key);
    }

    bool ready = false;
    std::vector<float> loadTimes;
    std::string customData;
    Texts extras;
};

class AdsTest : public KitTest {
protected:
    void StartWithAllFormats(std::string_view more = "{}") {
        const Data units =
            Data::Parse(R"({"ad_internals": {"interstitial_id": "i", "rewarded_id": "r", "banner_id": "b"}})");
        Ship(Data::Merge(units, Data::Parse(more)).ToString());
        StartKit();
    }
    // The provider slot keeps the object alive after the local pointer is gone, so the returned
    // reference holds while the kit keeps this provider.
    ScriptedAds& StartScripted(std::string_view document) {
        const auto ads = std::make_shared<ScriptedAds>();
        Kit().Providers().ads = ads;
        Ship(document);
        StartKit();
        return *ads;
    }

    void ShowRewarded(std::string_view placement = "task_item_get") {
        Orsway::ShowRewarded(placement, {nullptr, [this](bool earned) { rewards.push_back(earned); }});
    }
    // The callback also comes when the showing is refused, so closes counts answers and not
    // advertisements seen.
    bool ShowInterstitial(bool always = false) {
        return Orsway::ShowInterstitial("int_gameplay", {nullptr, [this] { ++closes; }}, always);
    }
    static void CloseCard() { Tap(FindComponent<HouseAdCard>()->Owner(), "Card/Close"); }

    /// To the nearest second.
    static int SecondsUntilInterstitial() {
        // Moves in steps of 0.1 s, which the rounding hides, and gives up after 200 s, so a wait
        // without end returns about 200 instead of hanging.
        const float start = Time::Unscaled();
        while (!Orsway::InterstitialAvailable("int_gameplay") && Time::Unscaled() < start + 200) Skip(0.1);
        return RoundToInt(Time::Unscaled() - start);
    }
    void SitThroughInterstitial(bool always = false) {
        // A failed ASSERT leaves this helper, not the test that called it.
        ASSERT_TRUE(ShowInterstitial(always));
        ASSERT_TRUE(RunUntil([] { return !Orsway::IsInterstitialShowing(); }));
    }

    std::vector<bool> rewards;
    int closes = 0;
};

TEST_F(AdsTest, OutOfTheBoxThereAreRewardsButNoInterruptions) {
    ShowRewarded();
    EXPECT_EQ(rewards, std::vector{false});

    StartKit();
    Orsway::ShowBanner();
    Skip(600);
    RunFrames(2);
    EXPECT_TRUE(Orsway::AreAdsReachable());
    EXPECT_TRUE(Orsway::RewardedAvailable("task_item_get"));
    EXPECT_FALSE(ShowInterstitial(true));
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(FindComponent<HouseBanner>());
}

TEST_F(AdsTest, AWatchedCardRewardsAndAClosedOneDoesNot) {
    StartKit();
    ShowRewarded();
    // The card takes about 5 s: no reward yet at 4.5 s, one at 5.5 s. Game time stands still
    // meanwhile, which is why the delta time is 0 until it closes.
    RunSeconds(4.5f);
    EXPECT_TRUE(rewards.empty());
    EXPECT_EQ(Time::DeltaTime(), 0);
    RunSeconds(1);
    EXPECT_EQ(rewards, std::vector{true});
    EXPECT_GT(Time::DeltaTime(), 0);
    EXPECT_EQ(EventNames("rew_"),
              (Texts{"rew_fetch", "rew_loaded", "rew_start", "rew_shown", "rew_closed", "rew_fetch", "rew_loaded"}));

    ShowRewarded();
    // Asked for while the other card is still up, this one is refused with false at once. Closing
    // that card adds the last false, and the 6 s afterwards would bring a reward if its countdown
    // went on.
    ShowRewarded();
    EXPECT_EQ(rewards, (std::vector{true, false}));
    CloseCard();
    RunSeconds(6);
    EXPECT_EQ(rewards, (std::vector{true, false, false}));
    EXPECT_EQ(Records("rew_shown").size(), 1);
    EXPECT_TRUE(Orsway::RewardedAvailable("task_item_get"));
}

TEST_F(AdsTest, ACallbackThatThrowsOrWhoseOwnerIsGoneLeavesTheNextAdvertisementAvailable) {
    const test::ExpectedError expected("butterfingers");
    StartKit();
    Orsway::ShowRewarded("a", {nullptr, [] { throw std::runtime_error("butterfingers"); }});
    RunSeconds(5.5f);
    SceneObject& owner = SceneObject::Create("Owner");
    // This card can appear only if the exception before it left the kit able to show another. Its
    // owner is destroyed while it is up, so the callback must be dropped, yet the closing is still
    // recorded.
    Orsway::ShowRewarded("b", {&owner, [] { ADD_FAILURE(); }});
    owner.Destroy();
    RunSeconds(5.5f);
    EXPECT_EQ(Records("rew_closed").size(), 2);
    EXPECT_TRUE(Orsway::RewardedAvailable("c"));
}

TEST_F(AdsTest, InterstitialsWaitAfterTheStartAndThenForEachListedGap) {
    StartWithAllFormats(R"({"ad_config": {"after_first_start": 100, "between_interstitial_array": [60, 90]}})");
    // The refused try costs no gap, so the first wait is still 100 s. The list then gives 60 and
    // 90, and once it is used up the wait is 35 s. closes ends at 5: this refusal and four
    // showings.
    EXPECT_FALSE(ShowInterstitial());
    EXPECT_EQ(EventNames("int_"), (Texts{"int_fetch", "int_loaded"}));
    for (const int wait : {100, 60, 90, 35}) {
        EXPECT_EQ(SecondsUntilInterstitial(), wait);
        SitThroughInterstitial();
    }
    EXPECT_EQ(closes, 5);

    NextRun();
    StartKit();
    EXPECT_EQ(SecondsUntilInterstitial(), 30);
}

TEST_F(AdsTest, ARewardedAdvertisementPutsOffEvenTheFirstInterstitial) {
    StartWithAllFormats(R"({"ad_config": {"between_interstitial_array": [180]}})");
    ShowRewarded();
    // Closed early, without a reward, the card still holds interstitials back. The 45 s can't come
    // from the list, whose one gap is 180 s.
    CloseCard();
    EXPECT_EQ(SecondsUntilInterstitial(), 45);
}

TEST_F(AdsTest, ShowAlwaysSkipsTheGatesAndDoesNotRestartTheGap) {
    StartWithAllFormats(R"({"ad_config": {"after_rewarded": 0}})");
    SitThroughInterstitial(true);
    EXPECT_EQ(SecondsUntilInterstitial(), 30);
}

TEST_F(AdsTest, TheFirstRowOfAPlacementDecides) {
    StartWithAllFormats(R"({"ads_placements": [{"placement": "int_gameplay", "status": "ON"},
        {"placement": "task_item_get", "status": "off"}, {"placement": "task_item_get", "status": "on"}]})");
    Skip(100);
    ShowRewarded();
    EXPECT_EQ(rewards, std::vector{false});
    EXPECT_TRUE(Orsway::RewardedAvailable("unlisted"));
    // The 100 s skipped are past the wait after the start, so it is the row that refuses: ON in
    // capitals doesn't count as on. Forcing the showing passes this gate as well.
    EXPECT_FALSE(ShowInterstitial());
    EXPECT_TRUE(ShowInterstitial(true));
}

TEST_F(AdsTest, ABannerThatWasAskedForEarlyAppearsWhereTheDocumentSays) {
    Orsway::ShowBanner();
    StartWithAllFormats(R"({"ad_config": {"banner_position": "top"}})");
    RunSeconds(5.1f);
    const Ref<HouseBanner> banner = FindComponent<HouseBanner>();
    ASSERT_TRUE(banner);
    EXPECT_LT(Distance(Canvas::LocalToScreen(*banner->Owner().Find("Strip/Plate")), {640, 695}), 1);

    Orsway::HideBanner();
    // Hiding switches the banner off but leaves the object there, so the reference is still good.
    EXPECT_FALSE(banner->Owner().IsActive());
    EXPECT_EQ(EventNames("banner_"), (Texts{"banner_start", "banner_show", "banner_init", "banner_hide"}));
}

TEST_F(AdsTest, FailedLoadsAreRetriedEverMoreSlowlyAndTheLongestDelayStays) {
    ScriptedAds& ads = StartScripted(R"({"ad_internals": {"rewarded_id": "r"}})");
    AdNotifications& provider = ads.Notifications(AdFormat::Rewarded);
    const auto secondsUntilLoad = [&] {
        const float start = Time::Unscaled();
        for (const size_t loads = ads.loadTimes.size(); ads.loadTimes.size() == loads;) Skip(0.1);
        return RoundToInt(ads.loadTimes.back() - start);
    };
    for (const int delay : {5, 10, 15, 20, 25, 30, 35, 35}) {
        provider.OnLoadFailed({R"(no "fill")", {"w", 7, {{"N", "Failed", 3, "NoFill", "none"}}}});
        EXPECT_EQ(secondsUntilLoad(), delay);
    }
    EXPECT_EQ(Contexts("rew_not_loaded").at(0),
              R"({"error_info":"no \"fill\"","waterfall_info_name":"w","waterfall_info_latency":"7"})");
    EXPECT_EQ(Contexts("waterfall_info_rew_not_loaded").at(0),
              R"([{"network_name":"N","ad_load_state":"Failed","latency":"3","error_code":"NoFill",)"
              R"("error_message":"none"}])");

    // A load that succeeds doesn't bring the delay back to 5 s: after the failed display below,
    // the next load still waits 35 s. The empty placement is replaced by a name of its own in the
    // data passed on.
    ads.ready = true;
    provider.OnLoaded({});
    ShowRewarded("");
    provider.OnDisplayFailed({});
    EXPECT_EQ(rewards, std::vector{false});
    EXPECT_EQ(Data::Parse(ads.customData)["placement"].String(), "rew_placement_empty");
    EXPECT_EQ(secondsUntilLoad(), 35);
}

TEST_F(AdsTest, TenPaidImpressionsAreSummedAcrossRuns) {
    const AdInfo ad{.adUnitId = "i", .networkName = "N\"", .placement = "Main_Interstitial", .revenue = 0.25};
    // 7 + 3 = 10 impressions over two runs, so the first run's sum has to be stored for the second
    // to reach ten. 10 × 0.25 = 2.5 is exact in binary and can be compared for equality; the
    // stored count is then back at 0.
    for (const int impressions : {7, 3}) {
        NextRun();
        ScriptedAds& ads = StartScripted(R"({"ad_internals": {"interstitial_id": "i"}})");
        for (int i = 0; i < impressions; ++i) ads.Notifications(AdFormat::Interstitial).OnRevenuePaid(ad);
    }
    ASSERT_EQ(Journal("analytics", "AdsShown10").size(), 1);
    EXPECT_EQ(Journal("analytics", "AdsShown10")[0]["parameters"]["RevenueAdsShown10"].Number(), 2.5);
    EXPECT_EQ(Preferences::GetInt(OrswayKeys::RevenueCount), 0);
    EXPECT_EQ(Journal("attribution", "ad_revenue").back()["impressions"].Integer(), 10);
    EXPECT_EQ(Contexts("int_paid").at(0),
              R"({"placement":"","network":"N\"","ad_unit_identifier":"i","network_placement":"",)"
              R"("creative_identifier":"","ad_info_placement":"Main_Interstitial","revenue_cpm":"25000"})");
}

TEST_F(AdsTest, ALoadFollowsItsPrebidWhetherThatFailsOrNeverAnswers) {
    constexpr const char* Document = R"({"ad_internals": {"interstitial_id": "i", "rewarded_id": "r",
        "brennic_app_id": "app", "brennic_rewarded_id": "slot"}})";
    const ScriptedAds& answered = StartScripted(Document);
    // The interstitial has no prebid slot and loads directly; the rewarded one loads after its
    // prebid has failed, with the error handed over as an extra parameter.
    EXPECT_EQ(answered.loadTimes.size(), 2);
    EXPECT_EQ(answered.extras, Texts{"brennic_ad_error"});
    EXPECT_EQ(EventNames("brennic_"), (Texts{"brennic_init", "brennic_rew_error"}));
    EXPECT_EQ(Contexts("brennic_rew_error"), Texts{"3: no fill"});

    struct SilentPrebid : IPrebidSdk {
        void Start(const PrebidConfig&) override {}
        void Request(const PrebidRequest&, std::function<void(const PrebidAnswer&)>) override {}
    };
    NextRun();
    Kit().Providers().prebid = std::make_shared<SilentPrebid>();
    const ScriptedAds& unanswered = StartScripted(Document);
    EXPECT_EQ(unanswered.loadTimes.size(), 1);
    // The silent prebid holds back the rewarded load, so there is one load at first; within 6 s
    // the kit stops waiting and loads without an answer.
    RunSeconds(6);
    EXPECT_EQ(unanswered.loadTimes.size(), 2);
}

}  // namespace
}  // namespace fernwick
