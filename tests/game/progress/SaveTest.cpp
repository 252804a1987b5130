/*
 * Restarts the game around a real save folder and checks what survives: ordinary progress, damaged
 * or oversized files, a dead disk and kills in the middle of a write. Most tests go through
 * Reopen, which quits, lets the test tamper with the files and starts again, so what they read
 * afterwards has come from disk. A spare copy beside the main file is what the damage tests fall
 * back on.
 */
#include <sys/stat.h>

#include "engine/platform/Files.h"
#include "engine/scene/Scenes.h"
#include "game/progress/money/MoneySystem.h"
#include "support/AllocationCounter.h"
#include "support/EngineTest.h"
#include "support/KillWhileWriting.h"
#include "support/PipeWatch.h"

namespace fernwick {
namespace {

class Saves : public test::EngineTest {
protected:
    /// Quits, lets `meddle` at the files, and starts again.
    SaveService& Reopen(const std::function<void()>& meddle = [] {}) {
        // The order matters: the files may be touched only after the game has quit and before it
        // starts again, and the installer must be spawned before the service can be resolved.
        // Fetch the service from each call afresh, since the restart replaces the one before.
        Quit();
        meddle();
        Restart();
        Spawn(R"({"components": {"SaveServiceInstaller": {}}})");
        return *Scenes::Services().Resolve<SaveService>();
    }

    const std::filesystem::path file = DataFolder() / "save_data.json";
};

TEST_F(Saves, EverythingIsThereAfterARestart) {
    SaveService& save = Reopen();
    // Marking twice must leave one entry, as the sets in the expected data show.
    for (int twice = 0; twice < 2; ++twice) {
        save.MarkDoorUnlocked("vip");
        save.MarkQuestComplete("boss", "cake");
    }
    save.MarkQuestComplete("boss", "mop");
    save.UnmarkQuestComplete("boss", "mop");
    // An empty name is dropped and leaves no unlocked tool behind.
    save.MarkToolUnlocked("");
    save.TrySetDartsHighScore(50);
    // A lower score must not replace the 50.
    save.TrySetDartsHighScore(49);
    save.SetConditionCount("punches", 3);
    save.SetIncomeCount(IncomeType::GraffityClean, 2);
    for (const char* mess : {"Dirt/Hall/Vomit", "Dirt/Hall/Vomit", "Dirt/Bar/Poop"}) save.MarkMessCleaned(mess);
    save.UnmarkMessCleaned("Dirt/Bar/Poop");

    // Income types are kept by number, and 28 is GraffityClean. What was marked and then unmarked
    // leaves no trace.
    const SaveData expected{.completedQuests = {{"boss", {"cake"}}},
                            .unlockedDoors = {"vip"},
                            .dartsHighScore = 50,
                            .conditionCounts = {{"punches", 3}},
                            .incomeCounts = {{28, 2}},
                            .cleanedMesses = {"Dirt/Hall/Vomit"}};
    EXPECT_EQ(Reopen().GetSaveData(), expected);
    // Quests are kept by giver, so the boss's cake does not count for the barman.
    EXPECT_FALSE(Reopen().IsQuestComplete("barman", "cake"));
}

TEST_F(Saves, AskingWhetherAQuestIsCompleteTakesNoNewMemory) {
    SaveService& save = Reopen();
    // Names this long do not fit into the buffer inside a std::string, so a lookup that made a
    // temporary copy would show up as an allocation. The strings asked for are built before the
    // counter starts for the same reason.
    for (const char* quest : {"a quest with a long enough name", "another quest with a long name", "cake"})
        save.MarkQuestComplete("boss", quest);
    const std::string giver = "boss";
    const std::string done = "another quest with a long name";
    const std::string open = "a quest that nobody has finished yet";
    const engine::test::AllocationCounter allocations;
    EXPECT_TRUE(save.IsQuestComplete(giver, done));
    EXPECT_FALSE(save.IsQuestComplete(giver, open));
    EXPECT_FALSE(save.IsQuestComplete(open, done));
    EXPECT_EQ(allocations.Count(), 0u);
}

TEST_F(Saves, ADamagedFileIsSetAsideAndTheSpareCopyIsUsed) {
    Reopen().SetCurrentDay(7);
    for (const char* damage :
         {"", R"({"CurrentDay": 9)", "\xff\x01garbage", "[]", "null", R"({"CurrentDay": "nine"})"}) {
        const test::ExpectedError expected("A damaged save was set aside");
        // Each round damages the main file again, and each time day 7 must come from the spare.
        // The 9 of the cut-off file must never show.
        EXPECT_EQ(Reopen([&] { Files::WriteAtomically(file, damage); }).GetCurrentDay(), 7) << damage;
    }
    // Files set aside are numbered and keep their contents: this is the second damage in the list.
    EXPECT_EQ(Files::Read(file.string() + ".damaged-2"), R"({"CurrentDay": 9)");
    // An unknown key is no damage. It is skipped, and fields that are absent keep their defaults.
    EXPECT_EQ(Reopen([&] { Files::WriteAtomically(file, R"({"PlayerMoney": 4, "Future": 1})"); }).GetSaveData(),
              SaveData{.playerMoney = 4});
}

// A game's best or the dart board's total that is no score costs only itself, not the rest of the save.
TEST_F(Saves, AScoreThatIsNoWholeNumberOrBelowNoughtReadsAsNought) {
    const SaveData read =
        Reopen([&] {
            Files::WriteAtomically(file, R"({"PlayerMoney": 4, "DartsHighScore": "lots", "DartsBoardScore": -20,
                                         "BoxingHighScore": 2.5, "BowlingHighScore": null, "DjHighScore": 31})");
        }).GetSaveData();
    // Text, a negative number, a fraction and null all read as 0, while the money and the valid 31
    // stay. This is milder than for CurrentDay, where text condemns the whole file.
    EXPECT_EQ(read, (SaveData{.playerMoney = 4, .djHighScore = 31}));
    EXPECT_TRUE(Files::Exists(file)) << "not set aside";
}

// Kept before the messes that come back paid anything: their counts read as nought, and the old ones as they were.
TEST_F(Saves, ASaveFromBeforeTheComingBackMessesPaidReadsTheirCountsAsNought) {
    SaveService& save =
        Reopen([&] { Files::WriteAtomically(file, R"({"PlayerMoney": 12, "IncomeCounts": {"0": 2, "28": 1}})"); });
    // None of these types has a key in the old file, so both of their counts must read 0 instead
    // of failing.
    for (const IncomeType type :
         {IncomeType::FireExtinguishe, IncomeType::PosterRemove, IncomeType::CockroachKill, IncomeType::GumRemove,
          IncomeType::ChocolateRemove, IncomeType::CrumbeRemove, IncomeType::TrashRemove}) {
        EXPECT_EQ(save.GetIncomeCount(type), 0) << static_cast<int>(type);
        EXPECT_EQ(save.GetIncomeLifetimeCount(type), 0) << static_cast<int>(type);
    }
    // The old keys "0" and "28" still mean the same two types, so the numbers of existing types
    // must not shift.
    EXPECT_EQ(save.GetIncomeCount(IncomeType::DirtCleanPoop), 2);
    EXPECT_EQ(save.GetIncomeCount(IncomeType::GraffityClean), 1);
    EXPECT_EQ(save.GetSaveData().playerMoney, 12);
}

TEST_F(Saves, ADiskThatTakesNothingIsReportedAndPlayGoesOn) {
    // Declared first so that it is still waiting when the failing writes are reported, up to and
    // including the Quit at the end.
    const test::ExpectedError expected("save_data.json");
    SaveService& save = Reopen([&] {
        remove_all(DataFolder());
        // With a plain file in the folder's place, no file can be created below it, whatever the
        // user's rights.
        Files::WriteAtomically(DataFolder(), "a file where the folder should be");
    });
    save.SetCurrentDay(3);
    EXPECT_EQ(save.GetCurrentDay(), 3);
    Quit();
}

TEST_F(Saves, AKillAtAnyMomentLeavesAWholeRecordNoOlderThanTheLastFinishedWrite) {
    // The running game must let go of the files before the children write to them.
    Quit();
    const std::filesystem::path spare = file.string() + ".spare";
    test::KillWhileWriting(
        300,
        [&](int day) {
            static SaveFile saves(file);  // one for each child
            saves.Write(SaveData{.currentDay = day}.ToData());
            // The write has to be flushed before this returns, so that a finished day is one that
            // is really on disk.
            saves.Flush();
        },
        [&](int finished) {
            // Each copy on its own, since the load stops at the first that is whole.
            for (const std::filesystem::path& copy : {file, spare})
                EXPECT_GE(SaveData::FromData(Data::Load(copy)).currentDay, finished) << copy.filename();
        });

    // Whatever the kills left, and one that is sure to be there.
    Files::WriteAtomically(DataFolder() / "save_data.json.k1LLed", "{");
    // Half-written temporary files, one for each copy, must be cleared away on the next start,
    // leaving just the two real names.
    Files::WriteAtomically(DataFolder() / "save_data.json.spare.Zz09aA", "{");
    Restart();
    const SaveFile again(file);
    for (const auto& entry : std::filesystem::directory_iterator(DataFolder())) {
        const std::string name = entry.path().filename();
        EXPECT_TRUE(name == "save_data.json" || name == "save_data.json.spare") << name;
    }
}

TEST_F(Saves, APipeOrAHugeFileInPlaceOfTheSaveIsSetAsideAndTheSpareCopyIsUsed) {
    Reopen().SetCurrentDay(7);
    // Opening a pipe to read waits until somebody writes, so the start must notice that it is no
    // regular file. The padding alone is as long as MaxSize, which puts the second file just over
    // the limit. It is otherwise valid JSON, so a 9 would mean that it was read.
    const std::function<void()> damages[] = {
        [&] { Files::Delete(file), mkfifo(file.c_str(), 0600); },
        [&] {
            Files::WriteAtomically(file,
                                   R"({"CurrentDay": 9, "Padding": ")" + std::string(SaveFile::MaxSize, ' ') + "\"}");
        }};
    for (const auto& damage : damages) {
        const test::ExpectedError expected("A damaged save was set aside");
        // Set up before the restart, so that a start stuck on the pipe is let go and noticed
        // instead of hanging the test.
        const test::PipeWatch watch(file);
        EXPECT_EQ(Reopen(damage).GetCurrentDay(), 7);
        EXPECT_FALSE(watch.Unblocked()) << "the start waited on the pipe";
    }
}

TEST_F(Saves, TheBalanceIsLoadedBeforeAnyChangeAndNeverLeavesItsRange) {
    Reopen().AddMoney(10);
    // The 10 must be known at once, before a frame has run. If the balance still stood at 0,
    // adding 5 would save 5 instead of 15.
    MoneySystem& money = *Spawn(R"({"components": {"MoneySystem": {}}})").GetComponent<MoneySystem>();
    EXPECT_TRUE(money.TryAddMoney(5));
    // The calls are joined by ||, so each is tried only if those before it were refused. 16 is
    // more than the 15 there are, 0 and -1 are no amounts, and 15 + INT_MAX would overflow.
    EXPECT_FALSE(money.TrySpendMoney(16) || money.TrySpendMoney(0) || money.TryAddMoney(-1) ||
                 money.TryAddMoney(INT_MAX));
    EXPECT_EQ(Reopen().GetSaveData().playerMoney, 15);
}

}  // namespace
}  // namespace fernwick
