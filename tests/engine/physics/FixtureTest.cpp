#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/simulation/Body.h"
#include "engine/physics/simulation/Fixture.h"

namespace engine::test {
namespace {

bool SameBits(const Pose& a, const Pose& b) { return std::memcmp(&a, &b, sizeof(Pose)) == 0; }
bool SameBits(const Bounds& a, const Bounds& b) { return std::memcmp(&a, &b, sizeof(Bounds)) == 0; }

// A bone is followed to where it is led, back to where the last step left it and where it is led again: whatever it
// takes from the places it kept must be what working them out again gives, to the bit, and never another pose's.
TEST(Fixtures, FollowTheirBodyToTheBitThroughThePlacesTheyKeep) {
    physics::Body body;
    physics::Fixture fixture;
    fixture.body = &body;
    fixture.geometry = physics::Geometry::Capsule(0.07f, 0.4f, Axis::Y, Vector::One);
    fixture.local = {{0.01f, 0.12f, -0.03f}, Euler(10, 20, 30)};

    const Pose led{{1.1f, 0.9f, -2.3f}, Euler(3, 40, -7)};
    const Pose settled{{1.12f, 0.91f, -2.28f}, Euler(4, 38, -6)};
    const Pose next{{1.15f, 0.93f, -2.25f}, Euler(5, 35, -5)};
    // Two poses kept, a third put in place of the older, and each of them come back to.
    const std::vector<Pose> visits = {settled, led, settled, led, next, led, settled, next, settled};
    for (size_t i = 0; i < visits.size(); ++i) {
        SCOPED_TRACE(i);
        body.pose = visits[i];
        fixture.Follow();
        const Pose expected = body.pose * fixture.local;
        EXPECT_TRUE(SameBits(fixture.pose, expected));
        EXPECT_TRUE(SameBits(fixture.bounds, fixture.geometry.shape.BoundsAt(expected)));
    }

    // A new shape or place on the body counts from then on, at a pose it kept as well.
    fixture.local.position.y += 0.05f;
    fixture.Reshape();
    body.pose = led;
    fixture.Follow();
    EXPECT_TRUE(SameBits(fixture.pose, led * fixture.local));
}

}  // namespace
}  // namespace engine::test
