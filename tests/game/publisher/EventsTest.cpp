/*
 * Drives the running kit through its public calls and checks what reaches the local journal, a
 * text file with one JSON object on each line, which the fixture's Journal, Records and Contexts
 * read back. The first tests pin the layout of records and contexts, the later ones the limits on
 * length, size and repeated reports. A test ships its document before StartKit and sends its
 * events after it.
 */
#include "engine/base/Strings.h"
#include "engine/jobs/Jobs.h"
#include "engine/platform/Files.h"
#include "engine/platform/PreferenceStore.h"
#include "game/publisher/KitTest.h"
#include "game/publisher/analytics/Analytics.h"
#include "game/publisher/analytics/GamePointAnalytics.h"
#include "game/publisher/analytics/MobileCustomAnalytics.h"
#include "game/publisher/local/EventJournal.h"
#include "support/PipeWatch.h"

namespace fernwick {
namespace {

using EventsTest = KitTest;

// SendEvent is given neither level nor stage here; the record takes both from the last LevelStart
// and StageStart. A key that is added, dropped or moved breaks the comparison.
TEST_F(EventsTest, ARecordHasItsFieldsInOrderAndCarriesTheLastLevelAndStage) {
    StartKit();
    Orsway::LevelStart(3);
    Orsway::StageStart(3, 2);
    Orsway::SendEvent("mopped");

    const Data record = Records("mopped").at(0);
    std::string keys;
    for (const Data::Member& member : record.Members()) keys += member.key + " ";
    EXPECT_EQ(keys,
              "level stage context app_ver device device_id device_idfa device_os source campaign creative tracker "
              "external_device_id source_app_id placement ad_network network_placement_id init_app_ver init_ts "
              "bundle_id sdk_version play_time revenue install_store batch_mode ");
    EXPECT_EQ(record["level"].Integer(), 3);
    EXPECT_EQ(record["stage"].Integer(), 2);
}

TEST_F(EventsTest, ContextsHaveTheLayoutsThatTheReportsExpect) {
    StartKit();
    Orsway::LevelStart(1, R"(say "cheese")");
    // This text opens with a brace and has to come out as it went in, not wrapped or escaped,
    // though it is not valid JSON.
    Orsway::LevelComplete(1, "{as is");
    Orsway::LevelFail(1);
    Orsway::SoftIncome(5, 20, "bar");
    Orsway::ProgressionCompleted("club", "hall", 2, 60);
    Orsway::SendEventPromoClick("Other", "screen");
    MobileCustomAnalytics().SendIncomeEvent("DirtCleanVomit", 5);
    GamePointAnalytics::Send("MainMenu");
    // The repeat must leave no second record: the loop below compares the whole list of contexts
    // with a list of one.
    GamePointAnalytics::Send("MainMenu");
    Analytics::SendMissionFail("cake");

    const std::map<std::string, std::string> expected = {
        {"level_start", R"({"level_name":"say \"cheese\""})"},
        {"level_complete", "{as is"},
        {"level_fail", ""},
        {"soft_income", R"({"amount":5,"total":20,"place":"bar"})"},
        {"progression_completed", R"({"world":"club","stage":"hall","seq":2,"duration":60})"},
        {"promo_click", R"({"promo_target_app_name":"Other"})"},
        {"Income", "{incomeId: DirtCleanVomit, amount: 5 }"},
        {"GamePoint", R"({"PointID":"MainMenu"})"}};
    for (const auto& [name, context] : expected) EXPECT_EQ(Contexts(name), Texts{context}) << name;
    EXPECT_EQ(Journal("analytics", "progression").at(0)["parameters"]["status"].String(), "fail");
}

TEST_F(EventsTest, ALongContextIsCutBetweenCharacters) {
    StartKit();
    // Each of the 10000 letters takes two bytes in UTF-8, 20000 bytes in all, so the limit has to
    // count characters. One more character makes 10001, and the first 10000 are kept with the note
    // behind them.
    const std::string longest = Replaced(std::string(10000, 'x'), "x", "я");
    Orsway::SendEvent("long", longest);
    Orsway::SendEvent("long", longest + "!");
    EXPECT_TRUE(Contexts("long") == (Texts{longest, longest + " [Max context length 10000 chars reached]"}));
}

TEST_F(EventsTest, TheDocumentCanSwitchOffTheGamesEventsOrAllOfThem) {
    Ship(R"({"internals": {"events_disable_custom": true}})");
    StartKit();
    Orsway::SendEvent("level_custom");
    Orsway::LevelStart(1);
    // The prefix matches both events, so a level_custom that slipped through would appear in the
    // list.
    EXPECT_EQ(EventNames("level"), Texts{"level_start"});

    Ship(R"({"internals": {"events_disable_all": true}})");
    NextRun();
    StartKit();
    EXPECT_EQ(EventNames(), Texts{});
}

TEST_F(EventsTest, ThePingReportsFrameRatesAtLevelChangesAndEveryTwentySeconds) {
    StartKit();
    // With the scale at zero the game's time stands still, so the pings have to run on unscaled
    // time.
    Time::SetScale(0);
    RunSeconds(2.5f);
    Orsway::LevelStart(4);
    // Long enough for one period of twenty seconds, too short for two. The first ping comes from
    // the level change and still bears the old level 0.
    RunSeconds(21.5f);

    const std::vector<Data> pings = Journal("event", "ping");
    ASSERT_EQ(pings.size(), 2);
    EXPECT_EQ(pings[0]["record"]["level"].Integer(), 0);
    EXPECT_EQ(Data::Parse(pings[0]["fps"].String()).Size(), 2);
    EXPECT_NEAR(Data::Parse(pings[0]["fps"].String())[size_t(1)].Number(), 60, 1);
    EXPECT_EQ(pings[1]["record"]["level"].Integer(), 4);
    EXPECT_EQ(pings[1]["record"]["play_time"].Integer(), 23);
}

TEST_F(EventsTest, AnExceptionThatKeepsComingIsReportedOnceInEachWindow) {
    const test::ExpectedError expected("soap");
    StartKit();
    Skip(10);
    // Frames half a second apart: by frame 8, 4.5 seconds have passed with one record, and after
    // 14 frames, 7 seconds, there are two, so the window has to end in between.
    for (int frame = 0; frame < 14; ++frame) {
        Jobs::Schedule([] { throw std::runtime_error("out of soap"); }).Complete();
        Skip(0.5);
        if (frame == 8) {
            EXPECT_EQ(Records("morvath_exception").size(), 1);
        }
    }
    EXPECT_EQ(Records("morvath_exception").size(), 2);

    Log::Error("merely low on soap");
    Orsway::LogException("another", std::string(20000, 't'));
    RunFrames();
    ASSERT_EQ(Records("morvath_exception").size(), 3);
    // The name "another" has 7 letters and shares 9000 characters with the trace, so 20000 letters
    // are cut to 8993.
    EXPECT_EQ(Data::Parse(Contexts("morvath_exception")[2])["stackTrace"].String().size(), 9000 - 7);
}

TEST_F(EventsTest, TheJournalDoesNotGrowWithoutEnd) {
    StartKit();
    for (int i = 0; i < 200; ++i) Orsway::SendEvent("bulk", std::string(9000, 'x'));
    uintmax_t total = 0;
    for (const auto& file : std::filesystem::directory_iterator(DataFolder())) total += file.file_size();
    EXPECT_LT(total, 2 * EventJournal::MaxSize + 4096);
    EXPECT_FALSE(Records("bulk").empty());
}

TEST_F(EventsTest, EveryLineIsBoundedAndAJournalThatCannotBeWrittenIsReportedOnce) {
    StartKit();
    Preferences::SetString(OrswayKeys::DeviceId, std::string(PreferenceStore::MaxTextSize, 'd'));
    Kit().Info().deviceId = Preferences::GetString(OrswayKeys::DeviceId);
    Orsway::SendEvent("long", std::string(9000, 'x'));
    EventJournal::Append("test", "huge", Data::Object().Set("text", std::string(5 << 20, 'y')));
    const std::string journal = Files::Read(EventJournal::File()).value_or("");
    // TakeUntil has to take the line off the front of text, or the loop would not end; the 1 is
    // for the newline.
    for (std::string_view text = journal; !text.empty();) {
        EXPECT_LE(TakeUntil(text, '\n').size() + 1, EventJournal::MaxLineSize);
    }
    EXPECT_GT(Journal("test", "huge").at(0).Get("omittedBytes", 0), 5 << 20);

    Files::Delete(EventJournal::File());
    // A folder in the journal's place makes opening it for writing fail.
    std::filesystem::create_directory(EventJournal::File());
    int reported = 0;
    const LogListener listener(
        [&](LogLevel, std::string_view line) { reported += line.find("events.jsonl") != line.npos; });
    for (int i = 0; i < 3; ++i) Orsway::SendEvent("lost");
    EXPECT_EQ(reported, 1);
}

TEST_F(EventsTest, AJournalThatIsAPipeOrCannotTurnOverNeitherHoldsThePlayerUpNorGrows) {
    StartKit();
    const std::filesystem::path previous =
        std::filesystem::path(EventJournal::File()).replace_extension(".previous.jsonl");
    // A plain open of a pipe for writing blocks until a reader comes. The second damage fills the
    // journal to 10 bytes below its limit, so the next line forces a turn-over, which fails
    // because a file cannot be renamed onto a folder.
    const std::function<void()> damages[] = {[] { mkfifo(EventJournal::File().c_str(), 0600); },
                                             [&] {
                                                 Files::WriteAtomically(EventJournal::File(),
                                                                        std::string(EventJournal::MaxSize - 10, '\n'));
                                                 std::filesystem::create_directory(previous);
                                             }};
    for (const auto& damage : damages) {
        // A line that gets through first, so that the trouble to come is news.
        Files::Delete(EventJournal::File());
        Orsway::SendEvent("fine");
        Files::Delete(EventJournal::File());
        damage();
        int reported = 0;
        const LogListener listener(
            [&](LogLevel, std::string_view line) { reported += line.find("events.jsonl") != line.npos; });
        {
            const test::PipeWatch watch(EventJournal::File(), test::PipeWatch::Waiter::Writer);
            for (int i = 0; i < 3; ++i) Orsway::SendEvent("lost");
            EXPECT_FALSE(watch.Unblocked()) << "an event waited on the pipe";
        }
        EXPECT_EQ(reported, 1);
    }
    // Looks at the last damage of the list, the full journal: its size is unchanged, so none of
    // the lost events was appended.
    EXPECT_EQ(std::filesystem::file_size(EventJournal::File()), EventJournal::MaxSize - 10);
}

}  // namespace
}  // namespace fernwick
