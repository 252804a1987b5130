/*
 * Checks the random, geometry and number helpers on plain values, without an engine or a scene.
 * Random helpers are judged by drawing many times from a fixed seed and counting the results, so
 * bounds are compared exactly and shares within a tolerance. The other helpers are called once per
 * case, mostly at the edges: empty input, points past the end of a line, boxes that do not fit and
 * the lowest integer.
 */
#include <list>
#include <set>

#include <gtest/gtest.h>

#include "game/core/utilities/CollectionUtilities.h"
#include "game/core/utilities/GeometryUtilities.h"
#include "game/core/utilities/NumberUtilities.h"
#include "game/core/utilities/RandomUtilities.h"
#include "support/Near.h"

namespace fernwick::Utilities {
namespace {

using engine::test::Near;

/// How often each value comes in 10,000 draws.
template <class Draw>
std::map<int, int> Tally(Draw draw) {
    // Seeding anew for each tally makes its counts repeatable and independent of the cases before
    // it.
    engine::Random::Seed(1);
    std::map<int, int> counts;
    for (int i = 0; i < 10'000; ++i) ++counts[draw()];
    return counts;
}

TEST(RandomUtilities, ChancesLeaveTheirBoundariesToAnEvenPick) {
    const auto pick = [](std::vector<int> chances) {
        return Tally([&] { return RandomByChance(chances, [](int chance) { return float(chance); }); });
    };
    EXPECT_NEAR(pick({30, 70})[30], 3000, 150);
    // The entry with chance 0 can come only from the even pick, which gives it half: 50 hits mean
    // that about 1 draw in 100 ended there.
    EXPECT_NEAR(pick({100, 0})[0], 50, 25);
    // Here 4,550 hits mean that about 91 draws in 100 were left to the even pick.
    EXPECT_NEAR(pick({10, 0})[0], 4550, 150);
    // With nothing to choose from, each draw returns the default value, 0.
    EXPECT_EQ(pick({})[0], 10'000);
}

TEST(RandomUtilities, PicksAndRangesKeepTheirBounds) {
    int index = 0;
    EXPECT_EQ(Random(std::vector<int*>(), &index), nullptr);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(Tally([] { return Random(std::list{1, 2, 3}); }).size(), 3u);
    EXPECT_EQ(Tally([] { return int(GetRandomEnum<AxisDirection>()); }).size(), 3u);
    // The upper end of an integer range is left out, so (2, 3) yields only 2.
    EXPECT_EQ(Tally([] { return RandomBetween(engine::Vec2i(2, 3)); })[2], 10'000);
    // A third of the draws means three equally likely whole numbers, one more than the distance
    // between the ends.
    EXPECT_NEAR(Tally([] { return RandomBetweenInt({1.9f, 3.9f}); })[3], 3333, 150);

    const std::vector items{1, 2, 3, 4, 5};
    // Asking for more than there is returns each item once; a negative count returns none.
    EXPECT_TRUE(std::ranges::is_permutation(RandomUnique(items, 9), items));
    EXPECT_EQ(RandomUnique(items, 2).size(), 2u);
    EXPECT_TRUE(RandomUnique(items, -1).empty());
    EXPECT_TRUE(std::ranges::is_permutation(SplitNumber(7, 3), std::vector{3, 2, 2}));
    // No part may be zero, so 3 split five ways gives only three parts.
    EXPECT_EQ(SplitNumber(3, 5), (std::vector{1, 1, 1}));
    EXPECT_TRUE(SplitNumber(0, 4).empty());
}

TEST(GeometryUtilities, LinesAnglesAndBoxes) {
    float along = 0;
    EXPECT_TRUE(Near(NearestPointOnFiniteLine({}, {10, 0, 0}, {4, 3, 0}, along), Vec3(4, 0, 0)));
    EXPECT_FLOAT_EQ(along, 4);
    // The nearest point is the end at (10, 0, 0), 3 and 4 away, hence 5. On the infinite line only
    // the 4 remains.
    EXPECT_FLOAT_EQ(GetClosestDistanceToFiniteLine({13, 4, 0}, {}, {10, 0, 0}), 5);
    EXPECT_FLOAT_EQ(GetClosestDistanceToInfiniteLine({13, 4, 0}, {}, {10, 0, 0}), 4);
    EXPECT_EQ(GetClosestPointOnInfiniteLine({1, 2, 3}, {4, 4, 4}, {}), Vec3(4));

    EXPECT_NEAR(SignedAngleOnPlane({1, 0, 0}, {0, 0, 1}, {0, 1, 0}), -90, 1e-3);
    EXPECT_EQ(SignedAngleOnPlane({}, {0, 0, 1}, {0, 1, 0}), 0);
    EXPECT_NEAR(SignedAngle2D({1, 0}, {-1, 0}), 180, 1e-3);
    // Beyond a limit, the expected component comes from a rotation with that limit on all three
    // axes, not on x alone.
    for (const auto& [angle, expected] : {std::pair{1.0f, engine::Euler(Vec3(10)).x},
                                          {20, engine::Euler(20, 0, 0).x},
                                          {80, engine::Euler(Vec3(30)).x}}) {
        EXPECT_EQ(ClampRotation(engine::Euler(angle, 0, 0), 10, 30, QuaternionAxis::x).x, expected);
    }
    // Input outside the source range is extrapolated, not clamped.
    EXPECT_EQ(Remap(3, 0, 2, 10, 20), 25);

    const Bounds room{{}, Vec3(2)};
    EXPECT_EQ(FitBoundsInsideXZ(room, {{3, 9, -5}, Vec3(1)}).center, Vec3(1, 9, -1));
    // A box wider than the room is set flush with its low sides: -2 + 3 puts the centre at 1.
    EXPECT_EQ(FitBoundsInsideXZ(room, {{}, Vec3(3)}).center, Vec3(1, 0, 1));
    EXPECT_EQ(IntersectXZ(room, {{2, 5, 0}, Vec3(1)}), (Bounds{{1.5f, 0, 0}, {0.5f, 0, 1}}));
}

TEST(NumberUtilities, NumbersAndChunks) {
    for (const auto& [bytes, text] : {std::pair<int64_t, std::string>{0, "0B"},
                                      {1023, "1023B"},
                                      {1536, "1.5KB"},
                                      {-2048, "-2KB"},
                                      {1 << 20, "1MB"},
                                      {INT64_MIN, "-8EB"}}) {
        EXPECT_EQ(BytesToString(bytes), text);
    }
    // Past the tenth level, indices 3 to 9 repeat, a cycle of seven: 10 gives 3, 16 gives 9 and 17
    // gives 3 again.
    for (const auto& [index, level] : {std::pair{9, 9}, {10, 3}, {16, 9}, {17, 3}})
        EXPECT_EQ(LoopLevelIndex(index, 10, 3), level);
    EXPECT_EQ(PrettifyNumber(27.1f), 30);
    EXPECT_EQ(PrettifyNumber(-15), -10);
    EXPECT_TRUE(IsNumberInPeriod(2, 5, 12));
    // -3 is 2 - 5, but the period does not run backwards from its start.
    EXPECT_FALSE(IsNumberInPeriod(2, 5, -3));
    EXPECT_FALSE(IsNumberInPeriod(2, 0, 12));

    const std::vector items{1, 2, 3, 4, 5, 6};
    EXPECT_EQ(ToArray(Split(items, 4).back()), (std::vector{5, 6}));
    EXPECT_EQ(To2DArray(items, 2, 3)[1][0], 4);
    EXPECT_EQ(To1DArray(To2DArray(items, 3, 2)), items);
}

}  // namespace
}  // namespace fernwick::Utilities
