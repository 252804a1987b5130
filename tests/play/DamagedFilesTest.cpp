/*
 * Starts the whole game on damaged copies of its own files and checks that losing one kind does
 * not spread to the others. The fixture plays a first session that leaves known values behind,
 * then quits, so the test begins with the game stopped. For each damage the test copies the data
 * folder, harms the files of one kind, starts the game twice, compares the known values, and puts
 * the copy back, which keeps the rounds independent.
 */
#include <sys/stat.h>

#include "engine/assets/AssetAddress.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Canvas.h"
#include "game/club/microphone/MicrophonePermission.h"
#include "game/progress/money/MoneySystem.h"
#include "game/progress/save/SaveService.h"
#include "game/publisher/Orsway.h"
#include "game/publisher/OrswayConfig.h"
#include "game/publisher/OrswayKeys.h"
#include "game/publisher/config/ConfigCache.h"
#include "play/support/PlayTest.h"
#include "support/PipeWatch.h"
#include "support/input/FakeInput.h"

namespace fernwick::test {
namespace {

namespace fs = std::filesystem;

/// What a player keeps between runs: the save, the preferences and the remote document last downloaded.
enum class Kept { Save, Preferences, Configuration };

/// A player some nights in, started from the title screen as a player starts the game.
class DamagedFiles : public testing::WithParamInterface<Kept>, public EngineTest {
protected:
    DamagedFiles() {
        WriteContent("scenes/main/crowd.json", "{}");
        SaveFinishedTutorial(DataFolder());
        StartTheGame();
        // Day 3, money 40 and the preference at 1 are the values that ExpectKeptAllBut looks for,
        // so a change to one of them has to be made there too.
        Scenes::Services().Resolve<SaveService>()->SetCurrentDay(3);
        Scenes::Services().Resolve<MoneySystem>()->TryAddMoney(40);
        Preferences::SetInt(DesktopMicrophonePermission::PreferenceKey, 1);
        deviceId = Preferences::GetString(OrswayKeys::DeviceId);
        Data document = Data::Load(AssetAddress{"config/publisher/game_config"}.Locate({".json"}));
        // Lays one telltale value over the shipped settings: finding "kept" in the running game
        // means that the cached document was read.
        document.Set("game_config", Data::Merge(document["game_config"], Data::Parse(R"({"rateUsQuestId": "kept"})")));
        // The version given here has to agree with the file name that FilesOf builds, which ends
        // in _1.0.0.
        ConfigCache(OrswayConfig::GameId, "1.0.0").EmbedConfig(document.ToString(), "https://configs.test/kept");
        Quit();
    }

    void StartTheGame() {
        Restart();
        Scenes::Start(Scenes::NameAt(0));
        ASSERT_TRUE(RunUntil(Orsway::Initialized, 5));
        FakeInput::Tap(Canvas::LocalToScreen(Player::Find("Play")));
        ASSERT_TRUE(RunUntil([] { return Scenes::ActiveName() == "MainScene"; }, 20)) << "the club never opened";
        RunSeconds(0.5f);
    }

    /// Whether each of them is as the player left it.
    void ExpectKeptAllBut(std::optional<Kept> lost) const {
        SaveService& save = *Scenes::Services().Resolve<SaveService>();
        const bool saveKept =
            save.GetCurrentDay() == 3 && Scenes::Services().Resolve<MoneySystem>()->CurrentMoney() == 40;
        // Either value being off counts as a lost save: day 3 with money 0 makes saveKept false,
        // which passes only when the save is the one damaged. An empty optional would demand that
        // all three be intact.
        EXPECT_EQ(saveKept, lost != Kept::Save) << "day " << save.GetCurrentDay();
        const bool preferencesKept = Preferences::GetInt(DesktopMicrophonePermission::PreferenceKey) == 1 &&
                                     Preferences::GetString(OrswayKeys::DeviceId) == deviceId;
        EXPECT_EQ(preferencesKept, lost != Kept::Preferences);
        EXPECT_EQ(OrswayConfig::RemoteConfig().rateUsQuestId == "kept", lost != Kept::Configuration);
    }

    std::vector<fs::path> FilesOf(Kept kept) const {
        switch (kept) {
            // The spare copy too, or there would be nothing to lose.
            case Kept::Save: return {DataFolder() / "save_data.json", DataFolder() / "save_data.json.spare"};
            case Kept::Preferences: return {DataFolder() / "preferences.txt"};
            case Kept::Configuration: return {DataFolder() / fmt::format("GameConfig_{}_1.0.0", OrswayConfig::GameId)};
        }
        return {};
    }

    std::string deviceId;
};

struct Damage {
    const char* name;
    std::function<void(const fs::path& file)> done;
};

const Damage damages[] = {
    {"emptied", [](const fs::path& file) { Files::WriteAtomically(file, ""); }},
    {"cut in half",
     [](const fs::path& file) {
         const std::string whole = Files::Read(file).value();
         Files::WriteAtomically(file, whole.substr(0, whole.size() / 2));
     }},
    {"overwritten with noise",
     [](const fs::path& file) { Files::WriteAtomically(file, "\x89\xff\x00\x13garbage\x01"); }},
    {"replaced by a folder",
     [](const fs::path& file) { Files::Delete(file), fs::create_directories(file / "inside"); }},
    {"replaced by a pipe", [](const fs::path& file) { Files::Delete(file), mkfifo(file.c_str(), 0600); }},
    {"grown past any size the game writes",
     [](const fs::path& file) {
         // The old content still stands at the front, with 8 << 20 = 8,388,608 spaces added behind
         // it.
         Files::WriteAtomically(file, Files::Read(file).value() + std::string(size_t(8) << 20, ' '));
     }},
};

// Each damage to each of them costs that one alone, says so, and the game starts; the next start finds what it kept
// then, and the damaged file is still there to be looked at unless it is the downloaded document.
TEST_P(DamagedFiles, CostOnlyWhatWasDamagedAndTheGameStarts) {
    const Kept kept = GetParam();
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        const std::vector<fs::path> files = FilesOf(kept);
        // Beside the data folder, not in it, or the recursive copy would take in its own target.
        const fs::path backup = DataFolder().parent_path() / "backup";
        fs::remove_all(backup);
        fs::copy(DataFolder(), backup, fs::copy_options::recursive);
        for (const fs::path& file : files) damage.done(file);

        std::vector<std::string> lines;
        {
            const LogListener listener([&](LogLevel, std::string_view line) { lines.emplace_back(line); },
                                       LogLevel::Warning);
            // The optional lets the expectation outlive the if and hold until the block ends,
            // after the start.
            std::optional<test::ExpectedError> expected;
            if (kept == Kept::Save) expected.emplace("A damaged save was set aside");
            // Opening a pipe for reading blocks until something opens it for writing, so the watch
            // has to be in place before the game starts.
            const test::PipeWatch watch(files.front());
            StartTheGame();
            EXPECT_FALSE(watch.Unblocked()) << "the start waited on the pipe";
            ExpectKeptAllBut(kept);
        }
        const std::string name = files.front().filename();
        EXPECT_TRUE(std::ranges::any_of(lines, [&](const std::string& line) { return line.find(name) != line.npos; }))
            << "nothing said of " << name;
        if (kept != Kept::Configuration) {
            EXPECT_TRUE(Files::Exists(files.front().string() + ".damaged"));
        }

        // No further damage is done before this start, so what was lost must still be lost and the
        // rest still there.
        Quit();
        StartTheGame();
        ExpectKeptAllBut(kept);
        Quit();
        // A folder cannot be renamed onto one that has content, so the used folder goes first. The
        // rename also uses up the backup.
        fs::remove_all(DataFolder());
        fs::rename(backup, DataFolder());
    }
}

INSTANTIATE_TEST_SUITE_P(, DamagedFiles, testing::Values(Kept::Save, Kept::Preferences, Kept::Configuration),
                         [](const auto& test) { return std::string(EnumName(test.param)); });

}  // namespace
}  // namespace fernwick::test
