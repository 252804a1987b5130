#include <gtest/gtest.h>

#include "engine/navigation/AvoidanceSolver.h"

namespace engine {
namespace {

TEST(AvoidanceSolver, OneHeldUpSqueezesBetweenTwoWhoWalkButNotBetweenTwoWhoStand) {
    // Two 0.9 m apart, square across its way: 0.3 m between their discs. A walker that has long been held up squeezes
    // to 0.09 m past those who walk, and fits through; past those who stand, who make no room, only to 0.2 m.
    for (const bool walk : {true, false}) {
        AvoidanceSolver solver;
        const AvoidanceDisc pair[] = {{.position = {0, 0, -0.45f}, .walks = walk},
                                      {.position = {0, 0, 0.45f}, .walks = walk}};
        AvoidanceDisc self{.position = {-2, 0, 0.1f}, .radius = 0.2f, .velocity = {1.5f, 0, 0}};
        float nearest = Infinity;
        for (int step = 0; step < 480 && self.position.x < 1; ++step) {
            self.wantedVelocity = Normalized(Vec3(2, 0, 0.1f) - self.position) * 1.5f;
            self.velocity = solver.Solve(self, 0.09f, 1.8f, pair, {});
            self.position += self.velocity / 60.0f;
            for (const AvoidanceDisc& other : pair) nearest = Min(nearest, FlatDistance(self.position, other.position));
        }
        if (walk) {
            EXPECT_GT(self.position.x, 1) << "it got through";
            EXPECT_GT(nearest, 0.35f);
        } else {
            EXPECT_GT(nearest, 0.45f) << "the room it keeps from them, less the give of the push";
        }
    }
}

}  // namespace
}  // namespace engine
