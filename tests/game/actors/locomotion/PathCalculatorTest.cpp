/*
 * Drives the path calculator of a walker through requests, replacement, failure and switching off,
 * on the walled floor of the locomotion fixture. Requests are answered over the following frames,
 * so the tests run two frames between RebuildPath and the checks on its result. The last test
 * needs no scene, as it calls the static list functions directly.
 */
#include "game/actors/locomotion/LocomotionTest.h"
#include "support/AllocationCounter.h"
#include "support/Near.h"

namespace fernwick {
namespace {

using engine::test::Near;
using PathCalculatorTest = LocomotionTest;

TEST_F(PathCalculatorTest, OnlyTheLatestRequestIsAnsweredAndTheOldPathServesMeanwhile) {
    PathCalculator& paths = *NewWalker({-5, 0, 0}).paths;
    EXPECT_TRUE(Near(paths.Calculate(), {-5, 0, 0}, 0.01f)) << "without a path it steers where it stands";

    std::string answered;
    paths.RebuildPath({-5, 0, 4}, [&] { answered += 'a'; });
    RunFrames(2);
    ASSERT_TRUE(paths.IsPathReady());
    EXPECT_TRUE(paths.IsPathReachable(0.1f));
    EXPECT_TRUE(Near(paths.Calculate(), {-5, 0, 1}, 0.05f)) << "a metre along the path";

    // Replaced by the next request before a frame has run, so its callback never fires and the
    // answers read "ac".
    paths.RebuildPath({5, 0, 0}, [&] { answered += 'b'; });
    paths.RebuildPath({5, 0, 4}, [&] { answered += 'c'; });
    EXPECT_FALSE(paths.IsPathReady());
    EXPECT_TRUE(Near(paths.Calculate(), {-5, 0, 1}, 0.05f)) << "the old path still steers";
    RunFrames(2);
    EXPECT_EQ(answered, "ac");
    ASSERT_TRUE(paths.IsPathReady());
    std::span<const Vec3> points;
    ASSERT_TRUE(paths.GetPathPoints(points));
    EXPECT_TRUE(Near(points.back(), {5, 0, 4}, 0.05f));
    // The straight line from (-5, 0, 0) to (5, 0, 4) would meet x = 0 at z = 2, inside the wall,
    // which ends at z = 3. A direct path has two points, so more of them show a detour.
    EXPECT_GT(points.size(), 2u) << "round the wall";
}

TEST_F(PathCalculatorTest, AGoalOffTheFloorIsNotReachableButStillCountsAsAnswered) {
    PathCalculator& paths = *NewWalker({-5, 0, 0}).paths;
    // The floor ends at x = 10, so the goal lies 20 m beyond it, far outside the tolerance of 2
    // below.
    paths.RebuildPath({30, 0, 0});
    RunFrames(2);
    EXPECT_TRUE(paths.IsPathReady());
    EXPECT_FALSE(paths.IsPathReachable(2));

    paths.SetEnabled(false);
    EXPECT_FALSE(paths.HasPath());
    // Switching off drops the path, so even a tolerance wider than the 20 m gap finds nothing to
    // reach.
    EXPECT_FALSE(paths.IsPathReachable(100));
}

TEST_F(PathCalculatorTest, AWalkersFirstPathAndTheNextAfterItIsSwitchedOffAndOnTakeNoNewMemory) {
    PathCalculator& paths = *NewWalker({-5, 0, 0}).paths;
    // Round the wall twice with another walker, so that the requests' lists have had room for such a path.
    PathCalculator& other = *NewWalker({-5, 0, 1}).paths;
    for (int round = 0; round < 2; ++round) {
        other.RebuildPath({5, 0, 4});
        RunFrames(2);
    }
    {
        // The block ends this count before the walker is switched off and on, which the second
        // count leaves out as well.
        const engine::test::AllocationCounter allocations;
        paths.RebuildPath({5, 0, 4});
        RunFrames(2);
        EXPECT_EQ(allocations.Count(), 0u) << "the first";
    }
    paths.SetEnabled(false);
    paths.SetEnabled(true);
    const engine::test::AllocationCounter allocations;
    paths.RebuildPath({5, 0, 4});
    RunFrames(2);
    EXPECT_EQ(allocations.Count(), 0u);
    std::span<const Vec3> points;
    ASSERT_TRUE(paths.GetPathPoints(points));
    EXPECT_GT(points.size(), 2u) << "round the wall";
}

TEST(PathCalculatorLists, LookAlongAnyListOfPoints) {
    const std::vector<Vec3> path{{0, 0, 0}, {4, 0, 0}, {4, 0, 4}};
    int segment = -1;
    EXPECT_TRUE(Near(PathCalculator::FindNearestPointOnPath(path, {5, 0, 2}, segment), {4, 0, 2}));
    EXPECT_EQ(segment, 1);
    // One metre leads to the corner at (4, 0, 0) and the other goes up the second leg.
    EXPECT_TRUE(Near(PathCalculator::FindPointAhead(path, 0, {3, 0, 0}, 2), {4, 0, 1}));
    // Only 1 m is left of the 9 asked for, so the result stops at the last point.
    EXPECT_TRUE(Near(PathCalculator::FindPointAhead(path, 1, {4, 0, 3}, 9), {4, 0, 4}));
    EXPECT_TRUE(Near(PathCalculator::FindNearestPointOnPath(std::vector<Vec3>{{1, 2, 3}}, {}, segment), {1, 2, 3}));
    // An empty list gives back the point asked about, with segment 0.
    EXPECT_TRUE(Near(PathCalculator::FindNearestPointOnPath({}, {7, 0, 7}, segment), {7, 0, 7}));
    EXPECT_EQ(segment, 0);
}

}  // namespace
}  // namespace fernwick
