/*
 * Plays the config server on the local machine and checks which document the kit ends up with: the
 * downloaded one, its cached copy, the one shipped with the game or the defaults. A start asks the
 * versions path first, and the answer names the address of the document, which is fetched unless
 * the cache already holds it. Label tells the documents apart by one of their fields, and the
 * remote_config event names the source. Changes to server, cache or preferences go before the
 * StartKit that is to meet them.
 */
#include <regex>

#include "engine/platform/Digest.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/platform/WallClock.h"
#include "game/publisher/KitTest.h"
#include "game/publisher/config/ConfigCache.h"
#include "game/publisher/local/LocalBridge.h"
#include "support/KillWhileWriting.h"
#include "support/PipeWatch.h"
#include "support/TemporaryFolder.h"
#include "support/http/LoopbackServer.h"

namespace fernwick {
namespace {

using Server = test::LoopbackServer;

const std::string VersionsPath = fmt::format("/configs/version/{}/1.0.0", OrswayConfig::GameId);

struct StoreBridge : LocalBridge {
    explicit StoreBridge(std::string name) : store(std::move(name)) {}
    std::string InstallStore() const override { return store; }
    std::string store;
};

class RemoteConfigTest : public KitTest {
protected:
    // Members are built before this body runs, so server can already give its address although it
    // is declared last. Each test starts with a good document on offer.
    RemoteConfigTest() {
        PointAt(server.Url("/"));
        Ship(Labelled("shipped"));
        Publish("/first", Labelled("first"));
    }

    // Doubled braces are fmt's way to write one, so the label first gives {"game_config":
    // {"rateUsQuestId": "first"}}. The field merely carries the label.
    static std::string Labelled(std::string_view label) {
        return fmt::format(R"({{"game_config": {{"rateUsQuestId": "{}"}}}})", label);
    }
    static std::string Label() { return OrswayConfig::RemoteConfig().rateUsQuestId; }

    void PointAt(const std::string& url, float timeout = 2) {
        Data settings;
        settings.Set("bundleId", "club.dev.fernwick.dev").Set("serverUrl", url).Set("appToken", "secret-token");
        WriteContent("config/publisher/orsway.json", settings.Set("requestTimeout", timeout).ToString());
    }
    void Announce(const std::string& url) {
        Data answer;
        answer.Set("url", url).Set("country", "Norway").Set("country_code", "NO").Set("gdpr", true);
        server.On(VersionsPath, Server::Answer(answer.ToString()));
    }
    void Publish(const std::string& path, const std::string& document) {
        Announce(server.Url(path));
        server.On(path, Server::Answer(document));
    }
    // Has to match the name the kit gives its cache, or the tests would damage a file that nobody
    // reads.
    std::filesystem::path CacheFile() const {
        return DataFolder() / fmt::format("GameConfig_{}_1.0.0", OrswayConfig::GameId);
    }

    // The 500 and huge answers hold a valid document, so the status or the 8 MiB of spaces behind
    // it is the sole fault, and an answer wrongly taken would show as the label bad.
    std::map<std::string, Server::Handler> BadAnswers() {
        return {{"hangs", server.Hang()},
                {"500", Server::Answer(Labelled("bad"), 500)},
                {"garbage", Server::Answer("<html>\xFF")},
                {"no object", Server::Answer("[1]")},
                {"half a document", Server::Answer(Labelled("bad").substr(0, 30))},
                {"cut off", Server::CutOff(Labelled("bad"))},
                {"huge", Server::Answer(Labelled("bad") + std::string(8 << 20, ' '))}};
    }

    Server server;
};

TEST_F(RemoteConfigTest, AsksWithTheExactQueryAndHeadersAndFetchesTheDocumentWithout) {
    const FakeWallClock clock(1'700'000'000);
    Preferences::SetString(OrswayKeys::DeviceId, "a b&c=d");
    Kit().Providers().bridge = std::make_shared<StoreBridge>("corner/shop");
    StartKit();

    const httplib::Request versions = server.Requests(VersionsPath).at(0);
    // The id may differ between requests, so it is replaced by N. One that is not nine digits, the
    // first from 1 to 8, stays as it is and fails the comparison.
    EXPECT_EQ(std::regex_replace(versions.target, std::regex("request_id=[1-8][0-9]{8}&"), "request_id=N&"),
              VersionsPath +
                  "?request_id=N&device_idfa=00000000-0000-0000-0000-000000000000&device_id=a%20b%26c%3Dd"
                  "&bundle_id=club.fernwick&sdk_version=26072026&init_app_ver=1.0.0&init_ts=1700000000"
                  "&install_store=corner%2Fshop");
    EXPECT_EQ(versions.get_header_value("Authorization"), "Bearer secret-token");
    EXPECT_EQ(versions.get_header_value("X-SIGN"), Kit().Providers().bridge->AppSignatureHash());

    const httplib::Request document = server.Requests("/first").at(0);
    // The address comes out of an answer and may lie on another host, so the token and the
    // signature must not go there.
    EXPECT_FALSE(document.has_header("Authorization") || document.has_header("X-SIGN"));
    EXPECT_EQ(Label(), "first");
    EXPECT_EQ(Contexts("remote_config"), Texts{"remote"});
    EXPECT_EQ(Records("iabtcf_purposeconsents").size(), 1);
}

TEST_F(RemoteConfigTest, ADocumentIsCachedAndFetchedAgainOnlyWhenItsAddressChangesOrItIsTamperedWith) {
    using std::filesystem::perms;
    StartKit();
    EXPECT_EQ(Files::Read(CacheFile()), Labelled("first"));
    EXPECT_EQ(Preferences::GetString(OrswayKeys::ConfigHash), Md5Hex(Labelled("first")));
    for (const auto& file : std::filesystem::directory_iterator(DataFolder())) {
        const std::filesystem::file_status status = std::filesystem::status(file.path());
        // A save still in flight may have been renamed into place since the folder was listed.
        if (status.type() == std::filesystem::file_type::not_found) continue;
        EXPECT_EQ(status.permissions(), perms::owner_read | perms::owner_write) << file;
    }

    NextRun();
    StartKit();
    EXPECT_EQ(Label(), "first");
    EXPECT_EQ(Contexts("remote_config"), Texts{"cached"});
    EXPECT_EQ(server.Requests("/first").size(), 1);

    NextRun();
    // Leaves the stored hash alone, so the two no longer agree and the document is fetched again,
    // though its address is the same.
    Files::WriteAtomically(CacheFile(), Labelled("tampered"));
    StartKit();
    EXPECT_EQ(Label(), "first");
    EXPECT_EQ(Contexts("config_hash"), Texts{"invalid"});
    EXPECT_EQ(Files::Read(CacheFile()), Labelled("first"));

    NextRun();
    Publish("/second", Labelled("second"));
    StartKit();
    EXPECT_EQ(Label(), "second");
}

TEST_F(RemoteConfigTest, WithTheServerDownItUsesTheCacheOrElseTheShippedDocument) {
    StartKit();
    PointAt(Server::DeadUrl());
    Texts logged;
    const LogListener listener([&](LogLevel, std::string_view line) { logged.emplace_back(line); });
    NextRun();
    StartKit();
    EXPECT_EQ(Label(), "first");
    // With no server to answer, the country can have come only from what the first run stored.
    EXPECT_EQ(Orsway::Info().countryCode, "NO");
    ASSERT_FALSE(logged.empty());
    for (const std::string& line : logged) {
        EXPECT_TRUE(line.find("secret-token") == line.npos && line.find(Orsway::Info().deviceId) == line.npos) << line;
    }

    NextRun();
    Files::WriteAtomically(CacheFile(), Labelled("tampered"));
    StartKit();
    EXPECT_EQ(Label(), "shipped");
}

TEST_F(RemoteConfigTest, NoBadAnswerReplacesAGoodCacheOrPinsAStaleOne) {
    StartKit();
    PointAt(server.Url("/"), 0.2f);
    for (const std::string& path : {VersionsPath, std::string("/second")}) {
        for (const auto& [fault, handler] : BadAnswers()) {
            SCOPED_TRACE(path + ": " + fault);
            NextRun();
            // Publish sets good answers on both paths and so undoes the fault of the round before;
            // the bad handler has to come after it.
            Publish("/second", Labelled("second"));
            server.On(path, handler);
            StartKit();
            EXPECT_EQ(Label(), "first");
            EXPECT_EQ(Files::Read(CacheFile()), Labelled("first"));
        }
    }

    // If a failed fetch had marked the new address as done, first would stay in use here.
    NextRun();
    PointAt(server.Url("/"));
    Publish("/second", Labelled("second"));
    StartKit();
    EXPECT_EQ(Label(), "second");
}

TEST_F(RemoteConfigTest, EachUnusableAnswerIsLoggedOnceAndTheSourceInUseIsReported) {
    StartKit();
    // The nested arrays are balanced, so their depth of 200 is the sole fault; 1e999 is beyond the
    // range of a double.
    const std::map<std::string, std::string> unusable = {{"malformed", R"({"url": )"},
                                                         {"an array", "[1]"},
                                                         {"a web page", "<html><body>Bad gateway</body></html>"},
                                                         {"too deep", std::string(200, '[') + std::string(200, ']')},
                                                         {"out of range", R"({"url": 1e999})"}};
    for (const auto& [what, named] : {std::pair{VersionsPath, "versions answer"}, {"/second", "downloaded"}}) {
        for (const auto& [fault, body] : unusable) {
            SCOPED_TRACE(what + ": " + fault);
            NextRun();
            Publish("/second", Labelled("second"));
            server.On(what, Server::Answer(body));
            Texts warned;
            const LogListener listener([&](LogLevel, std::string_view line) { warned.emplace_back(line); });
            StartKit();
            EXPECT_EQ(std::ranges::count_if(warned, [&](const auto& line) { return line.find(named) != line.npos; }),
                      1);
            EXPECT_EQ(Contexts("remote_config"), Texts{"cached"});
        }
    }

    PointAt(Server::DeadUrl());
    for (const auto& [damage, source] : {std::pair{"tampered", "shipped"}, {"nothing shipped", "default"}}) {
        SCOPED_TRACE(damage);
        NextRun();
        Files::WriteAtomically(CacheFile(), Labelled("tampered"));
        if (source == std::string("default")) Ship("");
        Texts warned;
        const LogListener listener([&](LogLevel, std::string_view line) { warned.emplace_back(line); });
        StartKit();
        EXPECT_EQ(std::ranges::count_if(warned, [](const auto& line) { return line.find("hash") != line.npos; }), 1);
        EXPECT_EQ(Contexts("remote_config"), Texts{source});
    }
}

TEST_F(RemoteConfigTest, ACachedCopyThatIsNoFileOrLargerThanAnAnswerIsNotReadAndIsReplaced) {
    // What a kill left of a write goes too.
    const std::filesystem::path leftover = CacheFile().string() + ".Ab12Cd";
    Files::WriteAtomically(leftover, Labelled("cut off"));
    StartKit();
    EXPECT_FALSE(Files::Exists(leftover));
    // A valid document followed by enough spaces to pass the limit. Its hash is stored as well
    // below, so the size alone can rule it out.
    const std::string padded = Labelled("huge") + std::string(ConfigCache::MaxDocumentSize, ' ');
    // A plain open of a pipe for reading blocks until a writer comes, so a kit that opened it that
    // way would hang at the start.
    const std::function<void()> damages[] = {[&] { mkfifo(CacheFile().c_str(), 0600); },
                                             [&] {
                                                 Files::WriteAtomically(CacheFile(), padded);
                                                 Preferences::SetString(OrswayKeys::ConfigHash, Md5Hex(padded));
                                             }};
    for (const auto& damage : damages) {
        NextRun();
        PointAt(Server::DeadUrl());
        Files::Delete(CacheFile());
        damage();
        Texts warned;
        const LogListener listener([&](LogLevel, std::string_view line) { warned.emplace_back(line); });
        {
            const test::PipeWatch watch(CacheFile());
            StartKit();
            EXPECT_FALSE(watch.Unblocked()) << "the start waited on the pipe";
        }
        EXPECT_EQ(Label(), "shipped");
        EXPECT_EQ(std::ranges::count_if(warned, [](const auto& line) { return line.find("at most") != line.npos; }), 1);

        NextRun();
        PointAt(server.Url("/"));
        StartKit();
        EXPECT_EQ(Label(), "first");
        EXPECT_TRUE(Files::Read(CacheFile()) == Labelled("first"));
    }
}

class ConfigCacheKills : public testing::Test {
protected:
    ConfigCacheKills() { Paths::SetDataFolder(folder.Path()); }
    ~ConfigCacheKills() override {
        // Closed while the folder still stands, since the member goes after this body.
        Preferences::Close();
        Paths::SetDataFolder({});
    }
    static ConfigCache Cache() { return {OrswayConfig::GameId, "1.0.0"}; }
    static std::string AddressOf(std::string_view document) { return fmt::format("https://configs.test/{}", document); }

    test::TemporaryFolder folder;
};

// The document and its hash lie in two files: a kill between their writes must cost neither the document last stored
// nor one that was written whole, and must not pass for tampering.
TEST_F(ConfigCacheKills, LeaveADocumentNoOlderThanTheLastOneStoredInUse) {
    test::KillWhileWriting(
        300,
        [](int version) {
            // The length changes from version to version, 37 spaces for 1 and 2400 for 200; the
            // cast keeps the product from overflowing an int.
            const std::string document = std::to_string(version) + std::string(size_t(version) * 37 % 5000, ' ');
            Cache().EmbedConfig(document, AddressOf(std::to_string(version)));
            // Puts the hash on disk too before this version counts as finished.
            Preferences::Flush();
        },
        [](int finished) {
            const std::optional<std::string> document = Cache().ReadDownloaded();
            ASSERT_TRUE(document) << "after " << finished;
            const std::string version = document->substr(0, document->find(' '));
            // Greater is allowed: the next version may have been written whole before the kill.
            EXPECT_GE(std::stoi(version), finished);
            EXPECT_NE(Cache().Check(AddressOf(version)), ConfigCache::State::Tampered) << version;
            // The next child opens the preferences of its own.
            Preferences::Close();
        });
}

TEST_F(RemoteConfigTest, TheShippedTimeLimitsLetTheGameStartWithinFiveSeconds) {
    // Read from the second root, since the fixture has written settings of its own. A missing
    // limit counts as 99 and fails the next check.
    const float timeout = Data::Load(Assets::Roots()[1] / "config/publisher/orsway.json").Get("requestTimeout", 99.0f);
    // The versions answer and the document are asked for one after the other, so each may use up
    // the limit.
    EXPECT_LT(2 * timeout, 5);
    PointAt(server.Url("/"), timeout);
    server.On("/first", server.Hang());
    StartKit();
    EXPECT_EQ(Label(), "shipped");
}

TEST_F(RemoteConfigTest, OnlyWebAddressesAreFetched) {
    // The file exists and is a good document, so the scheme of its address is the sole ground to
    // refuse it.
    Files::WriteAtomically(DataFolder() / "local", Labelled("local"));
    Announce("file://" + (DataFolder() / "local").string());
    StartKit();
    EXPECT_EQ(Label(), "shipped");
}

TEST_F(RemoteConfigTest, ADocumentIsReadForgivingly) {
    const test::ExpectedError wrongType("after_start");
    // A null section, an unknown key, keys in other case and a text where a number belongs each
    // cost no more than their own value.
    Publish("/first", R"({"version": "9.9", "internals": null, "novelty": 1,
        "game_config": {"debugon": true, "interstitialInEvent": ["Bowling"]},
        "AD_CONFIG": {"after_start": "soon", "after_rewarded": 0}})");
    StartKit();

    const RemoteGameConfig& game = OrswayConfig::RemoteConfig();
    EXPECT_TRUE(game.DebugOn);
    EXPECT_EQ(game.interstisialCooldown, 60);
    EXPECT_TRUE(game.AllowsInterstitialIn("BOWLING"));
    EXPECT_EQ(Kit().Document().adsConfig.afterStart, 30);
    // Zero is a value of its own and must not give way to the default.
    EXPECT_EQ(Kit().Document().adsConfig.afterRewarded, 0);
    EXPECT_TRUE(Kit().Document().gameInternalSettings.rewardedEnabled);
    EXPECT_EQ(Orsway::AppVersion(), "9.9");
    EXPECT_EQ(Orsway::Info().firstGameInstallAppVersion, "1.0.0");
    EXPECT_TRUE(Files::Exists(CacheFile()));
}

TEST_F(RemoteConfigTest, TheFirstCampaignTierWinsOverTheFirstCountryTier) {
    Preferences::SetString(OrswayKeys::Campaign, "Winter_MOPS_sale");
    // Case is ignored, and the campaign contains both mops and sale; the earlier entry wins and
    // gives after_start 5. Norway's tier is laid below it, so its after_rewarded 3 stays while its
    // after_start 2 is covered. Neither sets the 35, which is the default.
    Publish("/first", R"({"ad_config": {"disable_banner": true, "additional_time_settings": {
        "countries": [{"countries": ["Peru"], "after_start": 1},
                      {"countries": ["NORWAY"], "after_start": 2, "after_rewarded": 3}],
        "campaigns": [{"campaigns": ["summer"], "after_start": 4}, {"id": "mops", "campaigns": ["mops"], "after_start": 5},
                      {"campaigns": ["sale"], "after_start": 6}]}}})");
    StartKit();

    const OrswayAdsConfig& ads = Kit().Document().adsConfig;
    EXPECT_EQ(std::tuple(ads.afterStart, ads.afterRewarded, ads.betweenInterstitial), std::tuple(5, 3, 35));
    EXPECT_FALSE(ads.disableBanner);
    EXPECT_EQ(Contexts("ads_timing_config"), Texts{"mops"});
}

TEST_F(RemoteConfigTest, LevelEndsReachThePartnersThatAskedForThem) {
    // Of the five entries the last two have the form of a number, a colon and a token. Both are
    // for level 1, and the test looks for the earlier one, good.
    Publish("/first", R"({"game_settings": {"quorvel_level_end": 2,
        "velloc_level_end_tokens": ["x:bad", "1:bad:bad", "1", "1:good", "1:bad"]}})");
    StartKit();
    Orsway::LevelComplete(1);
    Orsway::LevelComplete(2);
    EXPECT_EQ(Kit().RemoteConfig().GetParsedTokens().size(), 2);
    EXPECT_EQ(Journal("attribution", "good").at(0)["level"].String(), "1");
    EXPECT_EQ(Journal("analytics", "level_end").size(), 1);
}

TEST_F(RemoteConfigTest, TheFraudFlagSparesTheStoreAndOtherwiseSticks) {
    Publish("/first", R"({"internals": {"block_fraud_events": ["all"]}})");
    // This store is spared, so app_signature arrives although the document blocks all.
    Kit().Providers().bridge = std::make_shared<StoreBridge>("com.android.vending");
    StartKit();
    EXPECT_EQ(Records("app_signature").size(), 1);

    NextRun();
    Publish("/second", R"({"internals": {"block_fraud_events": ["Norway"]}})");
    StartKit();
    // The block is found during this start: app_start and app_store still go out, app_signature no
    // longer.
    EXPECT_EQ(EventNames(), (Texts{"app_start", "app_store"}));
    EXPECT_TRUE(Contexts("app_start").at(0).ends_with("; Fraud: All events blocked!"));

    NextRun();
    Publish("/third", R"({"internals": {"block_fraud_events": ["none"]}})");
    StartKit();
    EXPECT_EQ(EventNames(), Texts{});
    // Three starts but two questions: the third run is blocked by what was stored and does not ask
    // the server.
    EXPECT_EQ(server.Requests(VersionsPath).size(), 2);
}

class OfflineTimeTest : public RemoteConfigTest {
protected:
    OfflineTimeTest() {
        Publish("/first", R"({"internals": {"offline_time_enabled": true}})");
        SetReachable(true);
    }

    void SetReachable(bool reachable) {
        server.On("/info", Server::Answer(R"({"ts_int": 1700000000})", reachable ? 200 : 503));
    }

    /// Runs until the server has been asked this many times more; each question takes a second and a little.
    void Pass(int questions, bool reachable) {
        SetReachable(reachable);
        const size_t goal = server.Requests("/info").size() + questions;
        while (server.Requests("/info").size() < goal) {
            // The sleep gives the real request time to arrive, while Skip moves the engine's clock
            // by a twentieth of a second.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Skip(0.05);
        }
    }
};

TEST_F(OfflineTimeTest, CountsLongGapsOnlyAndNeverTheTimeOnline) {
    StartKit();
    // Two lone failures with twelve good answers between them: each gap is too short to count, and
    // the time online must not join them.
    Pass(1, false);
    Pass(12, true);
    Pass(1, false);
    Pass(2, true);
    EXPECT_EQ(Contexts("offline_time"), Texts{});

    const float wentOffline = Time::Unscaled();
    Pass(12, false);
    Pass(2, true);
    ASSERT_EQ(Contexts("offline_time").size(), 1);
    const int reported = std::stoi(Contexts("offline_time")[0]);
    // Twelve questions take a little over twelve seconds; 10 leaves room for when the gap is
    // noticed, and the time passed is the upper bound.
    EXPECT_GE(reported, 10);
    EXPECT_LE(reported, Time::Unscaled() - wentOffline);
    EXPECT_EQ(Preferences::GetFloat(OrswayKeys::OfflineTime), 0);
}

TEST_F(OfflineTimeTest, TimeLeftFromTheLastRunIsReported) {
    Preferences::SetFloat(OrswayKeys::OfflineTime, 12.5f);
    StartKit();
    // 12.5 is sent without its fraction. The report may come after initialisation, so the test
    // waits for it.
    EXPECT_TRUE(RunWithNetworkUntil([] { return Contexts("offline_time") == Texts{"12"}; }));
}

}  // namespace
}  // namespace fernwick
