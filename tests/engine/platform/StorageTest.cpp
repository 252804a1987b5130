/*
 * Runs the file writers and the preferences against a real folder on disk. Each StorageTest has a
 * folder with a unique name and points Paths at it, so that Preferences keeps its preferences.txt
 * there. Preferences is shared by the whole process: Close writes what is pending and makes the
 * next access read the file again, which is how the tests play a restart. The tests of Paths and
 * Digest at the end need no folder.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include "engine/platform/Device.h"
#include "engine/platform/Digest.h"
#include "engine/platform/FileWriter.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Preferences.h"
#include "support/ExpectedError.h"
#include "support/KillWhileWriting.h"
#include "support/PipeWatch.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class StorageTest : public testing::Test {
protected:
    void SetUp() override { Paths::SetDataFolder(folder); }
    // Close comes first, since it may still write the file; after remove_all it could bring the
    // folder back.
    void TearDown() override {
        Preferences::Close();
        Paths::SetDataFolder({});
        fs::remove_all(folder);
    }

    // Counts the direct entries, folders included, up to the default-made end iterator; it throws
    // if the folder does not exist.
    auto FileCount() const { return std::distance(fs::directory_iterator(folder), {}); }

    // Declared before the path below, which is built from it.
    const fs::path folder = fs::temp_directory_path() / ("fernwick-" + Device::NewUniqueId());
    const fs::path preferences = folder / "preferences.txt";
};

TEST_F(StorageTest, AWriteReplacesTheWholeFileForItsOwnerOnlyAndLeavesNothingBehind) {
    ASSERT_TRUE(Files::WriteAtomically(folder / "save", "a much longer first version"));
    // Shorter than the first text, so that writing over the old bytes without cutting them off
    // would show.
    ASSERT_TRUE(Files::WriteAtomically(folder / "save", "second"));
    EXPECT_EQ(Files::Read(folder / "save"), "second");
    EXPECT_EQ(fs::status(folder / "save").permissions(), fs::perms::owner_read | fs::perms::owner_write);

    const test::ExpectedError expected("Cannot write");
    fs::create_directory(folder / "taken");
    EXPECT_FALSE(Files::WriteAtomically(folder / "taken", "bytes"));
    EXPECT_EQ(Files::Read(folder / "taken"), std::nullopt);
    // The file and the folder "taken"; a temporary file left by the failed write would be a third.
    EXPECT_EQ(FileCount(), 2);
}

TEST_F(StorageTest, AWriterLeavesTheNewestContentsInEachFileUntilOneCannotBeWritten) {
    FileWriter writer;
    for (int version = 1; version <= 50; ++version)
        writer.Write({folder / "save", folder / "spare"}, [version] { return std::to_string(version); });
    writer.Flush();
    EXPECT_EQ(Files::Read(folder / "save"), "50");
    EXPECT_EQ(Files::Read(folder / "spare"), "50");

    const test::ExpectedError expected("Cannot write");
    fs::create_directory(folder / "taken");
    // The first path is a folder and fails, so the second must not be touched, though it could be
    // written: one good copy remains.
    writer.Write({folder / "taken", folder / "spare"}, [] { return std::string("lost"); });
    writer.Flush();
    EXPECT_EQ(Files::Read(folder / "spare"), "50");
}

TEST_F(StorageTest, PreferencesSurviveARestartExactly) {
    // The 20 takes in the literal's own closing zero: 10 for the first line, 4 for "end\n", 3 for
    // "%41", then \0 and \xFF make 19. The "end" line looks like the one that closes the file, and
    // "%41" like an escape.
    const std::string awkward("two words\nend\n%41\0\xFF", 20);
    Preferences::SetInt("count", -7);
    Preferences::SetFloat("volume", 0.1f);
    Preferences::SetString(awkward, awkward);
    Preferences::SetString("blank", "");
    Preferences::SetInt("gone", 1);
    ASSERT_TRUE(Preferences::Save());
    // Deleted after the save, so that it is Close that has to bring this to disk.
    Preferences::Delete("gone");
    Preferences::Close();

    EXPECT_EQ(Preferences::GetInt("count"), -7);
    EXPECT_EQ(Preferences::GetFloat("volume"), 0.1f);
    EXPECT_EQ(Preferences::GetString(awkward), awkward);
    EXPECT_EQ(Preferences::GetString("blank", "fallback"), "");
    // Stored as an int, so asking for it as text gives the fallback.
    EXPECT_EQ(Preferences::GetString("count", "fallback"), "fallback");
    EXPECT_FALSE(Preferences::Has("gone"));
}

TEST_F(StorageTest, PreferencesCutOffAnywhereAreSetAsideAndNeverOverwritten) {
    Preferences::SetInt("count", 1234);
    Preferences::Close();
    const std::string whole = *Files::Read(preferences);

    // Every proper prefix counts as damaged, the file of no bytes too. Close then writes a new
    // file with "fresh", which the next round replaces with a longer prefix.
    for (size_t length = 0; length < whole.size(); ++length) {
        Files::WriteAtomically(preferences, whole.substr(0, length));
        EXPECT_FALSE(Preferences::Has("count")) << length;
        Preferences::SetInt("fresh", 1);
        Preferences::Close();
    }
    // One file set aside for each length, and the preferences written last.
    EXPECT_EQ(FileCount(), whole.size() + 1);
    // The third round cut at length 2, so number 3 holds two bytes.
    EXPECT_EQ(Files::Read(folder / "preferences.txt.damaged-3"), whole.substr(0, 2));
}

TEST_F(StorageTest, AKillAtAnyMomentLeavesPreferencesNoOlderThanTheLastFinishedSave) {
    test::KillWhileWriting(
        300,
        [](int version) {
            Preferences::SetInt("version", version);
            // Of a length that changes, so that a write cut off shows.
            Preferences::SetString("padding", std::string(size_t(version) * 37 % 5000, 'x'));
            // Flushed before returning, so that a finished version has to be in the file.
            Preferences::Flush();
        },
        [&](int finished) {
            // A store of its own reads the file afresh each time. A newer version than the last
            // finished one is fine: the kill may fall between the write and its being counted.
            const PreferenceStore store(preferences);
            EXPECT_GE(store.Get("version", 0), finished);
        });
    EXPECT_EQ(FileCount(), 1) << "a kill left something beside the file, or had it set aside";
}

TEST_F(StorageTest, OnlyWhatAWriteThatWasCutOffLeftIsRemoved) {
    // Only a dot and six letters or digits after the very name mark a leftover: "spare" has five,
    // "damaged" and "1234567" seven, and "other.Ab12Cd" belongs to another file.
    for (const char* name : {"save", "save.k1LLed", "save.spare", "save.damaged", "save.1234567", "other.Ab12Cd",
                             "preferences.txt.Q1w2E3"}) {
        Files::WriteAtomically(folder / name, "{");
    }
    Files::RemoveLeftovers(folder / "save");
    EXPECT_FALSE(Files::Exists(folder / "save.k1LLed"));
    EXPECT_EQ(FileCount(), 6);
    // The first access opens the preferences, which clears their own leftovers; the value does not
    // matter.
    Preferences::GetInt("count");
    EXPECT_FALSE(Files::Exists(folder / "preferences.txt.Q1w2E3"));
}

TEST_F(StorageTest, PreferencesThatAreNoFileOrFarTooLargeAreSetAsideWithoutWaiting) {
    const std::string longText = "text long " + std::string(PreferenceStore::MaxTextSize + 1, 'x') + "\n";
    const std::string manyTexts = [] {
        std::string lines;
        for (int i = 0; lines.size() <= PreferenceStore::MaxFileSize; ++i)
            lines += fmt::format("text k{} {:0>64}\n", i, i);
        return lines;
    }();
    // Both texts are well formed to their "end" line, so that only their size can condemn them:
    // one has a single value too long, the other many short ones that together pass the file's
    // limit.
    const std::function<void()> damages[] = {
        [&] { fs::create_directories(folder), mkfifo(preferences.c_str(), 0600); },
        [&] { Files::WriteAtomically(preferences, "preferences 1\n" + longText + "int count 1\nend\n"); },
        [&] { Files::WriteAtomically(preferences, "preferences 1\n" + manyTexts + "int count 1\nend\n"); }};
    for (const auto& damage : damages) {
        damage();
        const test::PipeWatch watch(preferences);
        // Opening a pipe to read normally waits for a writer, so a plain open would hang here.
        EXPECT_FALSE(Preferences::Has("count"));
        EXPECT_FALSE(watch.Unblocked()) << "the preferences waited on the pipe";
        Preferences::Close();
    }
    // The three set aside and no new file, as nothing was set in between.
    EXPECT_EQ(FileCount(), 3);

    Preferences::SetString("long", "short");
    // Refused, and the earlier value stays; a key that is too long is refused likewise.
    Preferences::SetString("long", std::string(PreferenceStore::MaxTextSize + 1, 'x'));
    Preferences::SetString(std::string(PreferenceStore::MaxTextSize + 1, 'k'), "");
    EXPECT_EQ(Preferences::GetString("long"), "short");
    EXPECT_EQ(Preferences::GetString(std::string(PreferenceStore::MaxTextSize + 1, 'k'), "none"), "none");
}

TEST_F(StorageTest, AFileSizeLimitFailsTheWriteWithoutEndingTheProcessOrTearingALine) {
    // In a child, because the limit holds for a whole process and a lowered hard limit cannot
    // ordinarily be raised again.
    const pid_t child = fork();
    if (child == 0) {
        const test::ExpectedError expected("Cannot write");
        const rlimit limit{.rlim_cur = 8192, .rlim_max = 8192};
        setrlimit(RLIMIT_FSIZE, &limit);
        const std::string line = std::string(5000, 'a') + "\n";
        // A line is 5001 bytes. The second would end at 10002, past 8192, so only 3191 bytes of it
        // fit, and those must not remain.
        const bool held = Files::Append(folder / "journal", line) && !Files::Append(folder / "journal", line) &&
                          Files::Read(folder / "journal") == line &&
                          !Files::WriteAtomically(folder / "save", std::string(10000, 'b'));
        // Leaves at once, so that the child never runs TearDown or the tests that follow.
        _exit(held ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(Paths, FollowTheXdgVariablesUnlessTheyAreRelative) {
    setenv("HOME", "/home/janitor", 1);
    setenv("XDG_DATA_HOME", "/saves", 1);
    setenv("XDG_CONFIG_HOME", "relative", 1);
    EXPECT_EQ(Paths::DataFolder(), "/saves/club-fernwick");
    EXPECT_EQ(Paths::ConfigFolder(), "/home/janitor/.config/club-fernwick");
}

// The first byte is 0c, which would come out as "c" if bytes were not padded to two digits.
TEST(Digest, Md5KeepsLeadingZeros) { EXPECT_EQ(Md5Hex("a"), "0cc175b9c0f1b6a831c399e269772661"); }

}  // namespace
}  // namespace engine
