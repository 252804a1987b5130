#include <deque>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/simulation/Constraint.h"
#include "engine/physics/simulation/IslandSolver.h"
#include "support/AllocationCounter.h"

namespace engine::test {
namespace {

using physics::Body;
using physics::Constraint;
using physics::Island;
using physics::IslandSolver;

/// Loose links in a row, any of them joinable to the one before by a joint that locks all six ways and is a little
/// stretched, as two things joined in mid-run are: the solver alone, without the world's steps around it, so that what
/// it counts is the island's own.
struct Links {
    explicit Links(int count) {
        for (int i = 0; i < count; ++i) {
            Body& body = bodies.emplace_back();
            body.awakeIndex = i;
            body.settings.inertia = Vec3(0.01f);
            body.pose.position = {0.32f * static_cast<float>(i), 1, 0};
            all.push_back(&body);
        }
    }

    /// The first `count` links joined one to the next, and the rest loose.
    Island Joined(int count) {
        joints.clear();
        for (int i = 1; i <= count; ++i) {
            Constraint& joint = joints.emplace_back();
            joint.body = &bodies[static_cast<size_t>(i)];
            joint.base = &bodies[static_cast<size_t>(i - 1)];
            joint.settings.frame.position = {-0.15f, 0, 0};
            joint.settings.baseFrame.position = {0.15f, 0, 0};
        }
        jointList.clear();
        for (Constraint& joint : joints) jointList.push_back(&joint);
        return {.bodies = all, .constraints = jointList};
    }

    std::deque<Body> bodies;
    std::vector<Body*> all;
    std::deque<Constraint> joints;
    std::vector<Constraint*> jointList;
};

TEST(IslandSolverTest, AnIslandJoinedMoreThanAnyBeforeTakesNoNewMemoryForItsRows) {
    constexpr float Step = 0.02f;
    IslandSolver solver;
    Links links(40);
    // Its bodies have been solved before, loose: only the joints and their mending are new.
    for (int i = 0; i < 2; ++i) {
        Island warm = links.Joined(0);
        solver.Solve(warm, 0, Step);
    }
    const Island joined = links.Joined(39);  // 234 locked rows, as two guests' limp bodies held hand in hand.

    const AllocationCounter allocations;
    solver.Solve(joined, 0, Step);
    EXPECT_EQ(allocations.Count(), 0u);
    EXPECT_GT(links.bodies[0].travel.linear.x, 0) << "pulled towards the next link";
}

}  // namespace
}  // namespace engine::test
