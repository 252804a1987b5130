/*
 * Runs the bake with one tiny baker that copies a shared file, so that counts and outputs show
 * what was redone, taken from the cache, removed or refused. Tests change content or settings
 * between calls to Bake, and the folders carry over from call to call within a test.
 */
#include <gtest/gtest.h>

#include "BakeFolder.h"

namespace bake {
namespace {

/// A recipe is the name of its output, which gets the text of the library.
class BakeRunTest : public testing::Test, public test::BakeFolder {
protected:
    BakeRunTest() {
        Put("notes/_library.txt", "one");
        Put("notes/a.txt", "a.out");
        Put("notes/deep/b.txt", "b.out");
    }

    BakeReport Bake() {
        // The library is read through the context like the recipe itself, which is how a change to
        // it reaches both recipes.
        const auto copy = [](BakeContext& context) {
            context.Write(context.Sibling(context.ReadBytes(context.RecipePath())),
                          context.ReadBytes("notes/_library.txt"));
        };
        return RunBake(settings, std::array{Baker{"notes", ".txt", {"frame"}, copy}});
    }
};

TEST_F(BakeRunTest, BakesOnlyWhatChanged) {
    EXPECT_EQ(Bake().baked, 2);
    EXPECT_EQ(Baked("notes/deep/b.out"), "one");
    EXPECT_EQ(Bake().written, 0);

    Put("notes/_library.txt", "two");
    EXPECT_EQ(Bake().baked, 2);
    EXPECT_EQ(Baked("notes/a.out"), "two");

    // These inputs were baked before, so nothing runs again, yet the output must still go back to
    // the old text.
    Put("notes/_library.txt", "one");
    EXPECT_EQ(Bake().baked, 0);
    EXPECT_EQ(Baked("notes/a.out"), "one");
}

TEST_F(BakeRunTest, AnotherCheckoutReusesResultsUnlessTheyAreDamaged) {
    Bake();
    settings.out = root / "second";
    EXPECT_EQ(Bake().baked, 0);
    EXPECT_EQ(Baked("notes/a.out"), "one");

    // Cached results are stored under the hash of their bytes, so this file no longer matches its
    // name.
    ReplaceFile(settings.cache / "files" / HashBytes("one"), "junk");
    settings.out = root / "third";
    Bake();
    EXPECT_EQ(Baked("notes/a.out"), "one");
}

TEST_F(BakeRunTest, RemovesOnlyItsOwnStaleOutputs) {
    Bake();
    ReplaceFile(settings.out / "notes/by_hand.out", "mine");
    Put("notes/a.txt", "renamed.out");
    // A run limited to some recipes must remove nothing, though a.out is already stale.
    settings.only = {"notes/a"};
    EXPECT_EQ(Bake().removed, 0);

    settings.only = {};
    EXPECT_EQ(Bake().removed, 1);
    EXPECT_FALSE(Baked("notes/a.out"));
    EXPECT_TRUE(Baked("notes/renamed.out") && Baked("notes/deep/b.out") && Baked("notes/by_hand.out"));
}

TEST_F(BakeRunTest, ReportsBadRecipesEveryTimeAndBakesTheRest) {
    Put("notes/clash.txt", "a.out");
    Put("notes/escape.txt", "../../x.out");
    // The second run proves that a failure is not remembered as done.
    for (int run = 0; run < 2; ++run) {
        EXPECT_EQ(Bake().errors,
                  (std::vector<std::string>{"notes/clash.txt: notes/a.out is also made by notes/a.txt",
                                            "notes/escape.txt: \"notes/../../x.out\" is no name for an output"}));
    }
    EXPECT_TRUE(Baked("notes/deep/b.out"));
}

}  // namespace
}  // namespace bake
