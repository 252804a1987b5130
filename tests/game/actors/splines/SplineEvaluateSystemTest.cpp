/*
 * Checks how elapsed time becomes a place on a spline, first on the bare functions and then on
 * points that the evaluate system moves frame by frame. A point is given a path with Initialize,
 * joins the system with Activate and has a valid result only after a later frame has run. The
 * remaining tests change the system's list while points are running, or take the system away, and
 * check that each point keeps its own record and its last known place.
 */
#include "game/actors/splines/SplinesTest.h"
#include "support/Near.h"

namespace fernwick {
namespace {

using test::Near;

class SplineEvaluateSystemTest : public SplinesTest {};

TEST(SplineTimeTest, EachLoopModeRunsItsCourse) {
    struct Row {
        LoopMode loop;
        EasingMode easing;
        float elapsed;
        float previous;
        float expected;
    };
    // Passes of 2 s.
    const Row rows[] = {
        {LoopMode::Once, EasingMode::None, 1, 0, 0.5f},
        {LoopMode::Once, EasingMode::None, 7, 0.9f, 1},
        {LoopMode::Once, EasingMode::EaseIn, 1, 0, 0.25f},
        {LoopMode::Once, EasingMode::EaseOut, 1, 0, 0.75f},
        {LoopMode::Once, EasingMode::EaseInOut, 1.5f, 0, 0.875f},
        {LoopMode::Loop, EasingMode::None, 2.5f, 0.9f, 0.25f},
        {LoopMode::Loop, EasingMode::None, 4, 0.9f, 0},
        {LoopMode::PingPong, EasingMode::None, 2, 0.9f, 1},
        {LoopMode::PingPong, EasingMode::None, 3, 0.9f, 0.5f},
        {LoopMode::PingPong, EasingMode::None, 4, 0.5f, 0},
        {LoopMode::LoopEaseInOnce, EasingMode::EaseIn, 1, 0, 0.25f},
        {LoopMode::LoopEaseInOnce, EasingMode::EaseIn, 2.5f, 0.9f, 0.5f},
        {LoopMode::LoopEaseInOnce, EasingMode::EaseOut, 1, 0, 0.5f},
    };
    // Halfway through a pass EaseIn gives 0.5 squared, 0.25, and EaseOut mirrors it to 0.75.
    // LoopEaseInOnce eases its first pass and then goes on at the speed reached, twice the plain
    // one: 0.5 s after the 2 s pass it is at 0.5, not 0.25. With EaseOut that mode does not ease
    // at all.
    for (const Row& row : rows) {
        EXPECT_NEAR(NormalizedSplineTime(row.elapsed, 2, row.previous, row.easing, row.loop), row.expected, 1e-5f)
            << static_cast<int>(row.loop) << " " << static_cast<int>(row.easing) << " at " << row.elapsed;
    }
}

TEST(SplineTimeTest, TheDistanceTablesWalkTheCurveEvenly) {
    const engine::Spline curved =
        engine::Spline::Through(std::vector<Vec3>{{0, 0, 0}, {3, 0, 2}, {6, 0, 0}, {9, 0, 4}});
    // Four points make three curves. The matrix raises the copy by 1 m, which the comparison below
    // adds to the original as well.
    const NativeSpline copy(curved, Trs({0, 1, 0}, IdentityRotation));
    EXPECT_EQ(copy.curves.size(), 3u);
    EXPECT_NEAR(copy.length, curved.Length(), 0.02f * curved.Length());
    for (const float fraction : {0.1f, 0.37f, 0.5f, 0.82f}) {
        // CurveAt turns a fraction of the whole length into a curve's index and the t within that
        // curve, so equal fractions mean equal distances even where the curves differ in length.
        const auto [curve, t] = copy.CurveAt(fraction);
        const Vec3 point = copy.curves[curve].Position(t);
        EXPECT_TRUE(Near(point, curved.Position(fraction) + Vec3(0, 1, 0), 0.1f)) << fraction;
    }
    // A fraction past the end is held at the end of the last curve, index 2.
    EXPECT_EQ(copy.CurveAt(1.5f), std::make_pair(2, 1.0f));
}

TEST_F(SplineEvaluateSystemTest, APointWalksItsPathAtItsSpeedAndSide) {
    SplinePoint& point = NewPoint(R"("maxSpeed": 2, "loopMode": "Loop")");
    // Until the first evaluation the last valid position is the object's own, so it is put
    // somewhere off the path to tell the two apart.
    point.Owner().SetPosition({5, 5, 5});
    point.Initialize(StraightPath(10, {0, 0, 3}), 0, 0.25f);
    EXPECT_NEAR(point.Duration(), 5, 0.01f);
    point.Activate();
    EXPECT_FALSE(point.IsValid());
    EXPECT_TRUE(Near(point.LastValidPosition(), Vec3(5, 5, 5)));

    // 60 frames make a second: 2 m at 2 m/s, which is 0.2 of the 10 m path.
    RunFrames(60);
    ASSERT_TRUE(point.IsValid());
    // Heading along x, the right hand side is towards -z.
    EXPECT_TRUE(Near(point.LastValidPosition(), Vec3(2, 0, 3 - 0.25f), 0.05f));
    EXPECT_TRUE(Near(point.LastValidQuaternion() * Vector::Forward, Vec3(1, 0, 0), 0.01f));
    EXPECT_NEAR(point.LastNormalizedTime(), 0.2f, 0.01f);

    // 330 frames are 5.5 s, one pass of 5 s and 0.5 s more, so 0.1 of the second.
    RunFrames(270);  // Round the loop and into the next pass.
    EXPECT_FALSE(point.IsCompleted());
    EXPECT_NEAR(point.LastNormalizedTime(), 0.1f, 0.01f);
}

TEST_F(SplineEvaluateSystemTest, AFinishedPointStaysAtTheEnd) {
    SplinePoint& point = NewPoint();
    point.Initialize(StraightPath(4), 0, 0);
    point.Activate();
    // 4 m at the default 2 m/s takes 120 frames. 59 are short of that and 129 are past it.
    RunFrames(59);
    EXPECT_FALSE(point.IsCompleted());
    RunFrames(70);
    EXPECT_TRUE(point.IsCompleted());
    EXPECT_EQ(point.NativeData().NormalizedTime, 1);
    EXPECT_TRUE(Near(point.LastValidPosition(), Vec3(4, 0, 0), 0.01f));
}

TEST_F(SplineEvaluateSystemTest, ADeactivatedPointResumesWhereItStopped) {
    SplinePoint& point = NewPoint(R"("maxSpeed": 1)");
    point.Initialize(StraightPath(10), 0, 0);
    point.Activate();
    RunFrames(60);
    // Another point joining in the same frame must not cost this one its progress.
    SplinePoint& other = NewPoint();
    other.Initialize(StraightPath(10), 0, 0);
    other.Activate();
    // The newcomer leaves the running point without a valid result until the next evaluation.
    // Deactivate must nevertheless store what was reached, 1 s and 0.1 of the path.
    EXPECT_FALSE(point.IsValid());
    point.Deactivate();
    EXPECT_NEAR(point.LastElapsedTime(), 1, 0.02f);
    EXPECT_NEAR(point.LastNormalizedTime(), 0.1f, 0.002f);

    // The stopped point is out of the list and stays at 1 m for this second. Afterwards 30 frames
    // take it to 1.5 m, so neither a restart nor the time spent idle is counted.
    RunFrames(60);
    EXPECT_EQ(system->Count(), 1);
    EXPECT_NEAR(point.LastValidPosition().x, 1, 0.02f);
    point.Activate();
    RunFrames(30);
    EXPECT_NEAR(point.LastValidPosition().x, 1.5f, 0.03f);
}

TEST_F(SplineEvaluateSystemTest, RecordsStayWithTheirPointsAsPointsComeAndGo) {
    std::vector<SplinePoint*> points;
    for (int i = 0; i < 6; ++i) {
        SplinePoint& point = NewPoint();
        // Each path lies at its own z, so the z that a point reads tells whose record it was
        // given.
        point.Initialize(StraightPath(100, {0, 0, static_cast<float>(i)}), 0, 0);
        point.Activate();
        points.push_back(&point);
    }
    RunFrames(2);
    // Taken out in an order other than the list's, and all before the next evaluation, so indices
    // have to stay right through several removals.
    points[1]->Deactivate();
    points[4]->Deactivate();
    points[2]->Deactivate();
    // On and off again within a frame, either way round.
    points[5]->Deactivate();
    points[5]->Activate();
    SplinePoint& late = NewPoint();
    late.Initialize(StraightPath(100, {0, 0, 9}), 0, 0);
    late.Activate();
    late.Deactivate();
    // Destroyed without a Deactivate, which must free its record too.
    points[0]->Owner().Destroy();
    RunFrames(2);

    // Of the six, 3 and 5 are left. The Index inside each record has to agree with the one its
    // point holds.
    EXPECT_EQ(system->Count(), 2);
    for (const int i : {3, 5}) {
        ASSERT_TRUE(points[i]->IsValid()) << i;
        EXPECT_NEAR(points[i]->LastValidPosition().z, i, 1e-4f);
        EXPECT_EQ(points[i]->NativeData().Index, points[i]->ElementIndex());
    }
    EXPECT_FALSE(late.IsRegistered());
    EXPECT_FALSE(late.AddedToList());
}

TEST_F(SplineEvaluateSystemTest, ReadsOutsideTheListAndAfterTheSystemAreSafe) {
    EXPECT_THROW(system->GetNativeData(0), std::out_of_range);
    SplineContainer& empty = *Spawn(R"({"components": {"SplineContainer": {}}})").GetComponent<SplineContainer>();
    // A container without splines has nothing to follow, and Initialize refuses it by throwing.
    EXPECT_THROW(NewPoint().Initialize(empty, 0, 0), std::invalid_argument);

    SplinePoint& point = NewPoint();
    point.Initialize(StraightPath(10), 0, 0);
    point.Activate();
    RunFrames(30);
    const Vec3 reached = point.LastValidPosition();
    // The system goes while the point is still registered with it. The point must keep its last
    // position by itself, and Deactivate must still clear its registration.
    system->Owner().Destroy();
    RunFrames(1);
    EXPECT_FALSE(point.IsValid());
    EXPECT_EQ(point.LastValidPosition(), reached);
    point.Deactivate();
    EXPECT_FALSE(point.IsRegistered());
}

}  // namespace
}  // namespace fernwick
