/*
 * Checks how walkers are told where to steer, first through the job that does the geometry and
 * then through the service that runs in the physics steps. The job finds the nearest point on a
 * path and goes on from there by the look-ahead distance. The service takes position, path and
 * look-ahead from each listed entity and calls it back when its result is ready. StandingWalker
 * supplies those inputs from plain fields and counts the callbacks.
 */
#include "game/actors/locomotion/PathfindingCalculatorService.h"
#include "game/actors/locomotion/PathfindingEntity.h"
#include "support/EngineTest.h"
#include "support/Near.h"

namespace fernwick {
namespace {

using engine::test::Near;

/// A walker standing still at a point, with a path that the test hands it.
class StandingWalker final : public PathfindingEntity {
public:
    bool GetPathPoints(std::span<const Vec3>& points) const override {
        // The span views the vector itself, so it holds only until path is next changed. It is
        // filled even when the answer is false, which leaves the return value to say whether there
        // is a path.
        points = path;
        return hasPath;
    }
    Vec3 GetPosition() const override { return Flat(Owner().Position()); }
    Vec3 GetTarget() const override { return {}; }
    float GetTargetDistance() const override { return lookAhead; }
    int GetPathLength() const override { return hasPath ? int(path.size()) + 1 : 0; }
    void ReleasePathClaim() override { ++released; }
    void OnPathfindingComplete() override { ++completed; }

    std::vector<Vec3> path;
    bool hasPath = false;
    float lookAhead = 1;
    int released = 0, completed = 0;
};

struct PathfindingJobCase {
    const char* name;
    std::vector<Vec3> path;
    Vec3 position;
    float lookAhead;
    Vec3 nearest;
    int segment;
    Vec3 avangard;
};

TEST(PathfindingJob, FindsTheNearestPointAndTheOneAhead) {
    // Round the corner, the nearest point is (3.5, 0, 0); 0.5 of the 1.5 m reaches the corner and
    // the last metre ends at (4, 0, 1). Of two legs equally near, the first is kept, which decides
    // the direction ahead. A repeated corner makes a leg of no length, which must use up none of
    // the distance. A path of one point has no leg, so the walker's own position comes back.
    const PathfindingJobCase cases[] = {
        {"along the first leg", {{0, 0, 0}, {4, 0, 0}, {4, 0, 4}}, {1, 0, 1}, 1, {1, 0, 0}, 0, {2, 0, 0}},
        {"round the corner", {{0, 0, 0}, {4, 0, 0}, {4, 0, 4}}, {3.5f, 0, -1}, 1.5f, {3.5f, 0, 0}, 0, {4, 0, 1}},
        {"past the end", {{0, 0, 0}, {4, 0, 0}}, {3, 0, 0}, 5, {3, 0, 0}, 0, {4, 0, 0}},
        {"one point", {{7, 0, 7}}, {1, 0, 2}, 1, {1, 0, 2}, 0, {1, 0, 2}},
        {"first of two as near", {{0, 0, -1}, {0, 0, 1}, {0, 0, -1}}, {1, 0, 0}, 0.5f, {0, 0, 0}, 0, {0, 0, 0.5f}},
        {"no look-ahead at a corner", {{0, 0, 0}, {2, 0, 0}, {2, 0, 3}}, {2, 0, 0}, 0, {2, 0, 0}, 0, {2, 0, 0}},
        {"through a repeated corner",
         {{0, 0, 0}, {2, 0, 0}, {2, 0, 0}, {2, 0, 3}},
         {1, 0, 0},
         2,
         {1, 0, 0},
         0,
         {2, 0, 1}},
    };
    for (const auto& c : cases) {
        // The entry holds a bare pointer into the case's path, which outlives the run.
        std::vector<PathfindingEntityData> data{{.position = c.position,
                                                 .targetDistance = c.lookAhead,
                                                 .pathLength = int(c.path.size()),
                                                 .pathPoints = c.path.data()}};
        // The job writes its results into the entries it was given, so they are read back from
        // data.
        PathfindingJob{data}.Run(0);
        EXPECT_TRUE(Near(data[0].nearestPoint, c.nearest)) << c.name;
        EXPECT_EQ(data[0].nearestSegmentIndex, c.segment) << c.name;
        EXPECT_TRUE(Near(data[0].avangardPoint, c.avangard)) << c.name;
    }
}

struct PathfindingServiceTest : engine::test::EngineTest {
    SceneObject& services = Spawn(R"({"components": {"PathfindingCalculatorService": {}}})");

    StandingWalker& AddWalker(Vec3 position) {
        SceneObject& object = SceneObject::Create("Walker");
        // Placed before the component is added, so the walker is already in position when it
        // joins.
        object.SetPosition(position);
        return object.AddComponent<StandingWalker>();
    }
};

TEST_F(PathfindingServiceTest, TellsEveryWalkerWhereToSteerInEachPhysicsStep) {
    StandingWalker& first = AddWalker({1, 0.5f, 1});
    StandingWalker& second = AddWalker({0, 0, 3});
    RunFrames(3);
    EXPECT_EQ(first.completed, 0) << "no walker holds a path";

    first.path = {{0, 0, 0}, {4, 0, 0}};
    first.hasPath = true;
    // A frame may hold a varying number of physics steps, so callbacks are compared with the steps
    // counted rather than with a fixed number.
    const int steps = Time::FixedStepCount();
    RunFrames();
    const int stepped = Time::FixedStepCount() - steps;
    ASSERT_GT(stepped, 0);
    EXPECT_EQ(first.completed, stepped);
    // One path among the walkers is enough for the one without a path to be called back too, and
    // its claim is released in each step.
    EXPECT_EQ(second.completed, stepped);
    EXPECT_EQ(second.released, stepped);
    // The walker at (1, 1) on the ground is nearest to (1, 0, 0), and 1 m further along is (2, 0,
    // 0).
    EXPECT_TRUE(Near(first.GetAvangardPoint(), {2, 0, 0}));
    EXPECT_TRUE(Near(second.GetAvangardPoint(), {0, 0, 3})) << "without a path it stays where it stands";

    services.GetComponent<PathfindingCalculatorService>()->RegisterEntity(first);
    second.SetEnabled(false);
    first.Owner().SetPosition({3, 0, 1});
    const int before = first.completed;
    RunFrames();
    // Taking off the earlier steps leaves those of this frame; a second listing would double the
    // callbacks.
    EXPECT_EQ(first.completed - before, Time::FixedStepCount() - steps - stepped) << "listed once";
    EXPECT_TRUE(Near(first.GetAvangardPoint(), {4, 0, 0}));
    EXPECT_EQ(second.completed, stepped);
}

TEST_F(PathfindingServiceTest, ASecondServiceGoes) {
    const auto first = PathfindingCalculatorService::Instance();
    const auto extra =
        Spawn(R"({"components": {"PathfindingCalculatorService": {}}})").GetComponent<PathfindingCalculatorService>();
    RunFrames();
    // The reference turns false once its component is destroyed, while the service that came first
    // remains the instance.
    EXPECT_FALSE(extra);
    EXPECT_EQ(PathfindingCalculatorService::Instance(), first);
}

}  // namespace
}  // namespace fernwick
