#include <limits>
#include <random>

#include <gtest/gtest.h>

#include "engine/render/pipeline/Frustum.h"

namespace engine {
namespace {

/// A wide phone's view from the origin, looking north-north-west along the floor (+Z north, +X east).
Frustum WideView() {
    const Vec3 forward = Normalized(Vec3(-0.38f, 0, 0.92f));
    return Frustum::From(Perspective(60, 40.0f / 18, 0.1f, 100) * glm::lookAt(Vec3(), forward, Vec3(0, 1, 0)));
}

TEST(Frustum, KeepsWhatItSeesAndDropsARoomBehindThatReachesPastBothSides) {
    const Frustum view = WideView();
    const struct {
        Bounds bounds;
        bool seen;
    } cases[] = {
        {Bounds::FromMinMax({-1, 0, 4}, {1, 2, 6}), true},               // ahead
        {Bounds::FromMinMax({-30, -1, 3}, {30, 1, 4}), true},            // a wall ahead, wider than the view
        {Bounds::FromMinMax({-4, -1.6f, -7}, {4, 3.4f, -0.9f}), false},  // the room one stepped out of
        {Bounds::FromMinMax({-4, -1.6f, -7}, {4, 3.4f, 0.2f}), true},    // the same, reaching to the eye
        {Bounds::FromMinMax({20, -1, -2}, {30, 1, 2}), false},           // off to the east
    };
    for (const auto& [bounds, seen] : cases) {
        EXPECT_EQ(view.Intersects(bounds), seen) << bounds.Min().x << ", " << bounds.Min().z;
    }
    EXPECT_TRUE(view.Intersects(Vec3(0, 0, 5), 0.5f));
    EXPECT_FALSE(view.Intersects(Vec3(0, 0, -3), 2.5f));
}

// Boxes all round the view, up against each plane, endless and undefined: the test of four planes at once answers
// as each plane's own test does, whichever plane turns a box away.
TEST(Frustum, TurnsAwayWhatAnyOnePlaneTurnsAway) {
    const Frustum view = WideView();
    const auto planeByPlane = [&](const Bounds& bounds) {
        for (const Vec4& plane : view.planes) {
            const Vec3 normal(plane);
            if (!(Dot(normal, bounds.center) + plane.w + Dot(Abs(normal), bounds.extents) >= 0)) return false;
        }
        return view.reach.Intersects(bounds);
    };
    std::mt19937 random(3);
    const auto number = [&](float range) { return std::uniform_real_distribution<float>(-range, range)(random); };
    int seen = 0;
    for (int i = 0; i < 20000; ++i) {
        const Vec3 center(number(80), number(40), number(120));
        Vec3 size(std::abs(number(6)), std::abs(number(6)), std::abs(number(6)));
        if (i % 1000 == 1) size.y = Infinity;
        if (i % 1000 == 2) size.x = std::numeric_limits<float>::quiet_NaN();
        const Bounds bounds = Bounds::FromCenterSize(center, size);
        EXPECT_EQ(view.Intersects(bounds), planeByPlane(bounds)) << center.x << ", " << center.y << ", " << center.z;
        seen += view.Intersects(bounds);
    }
    EXPECT_GT(seen, 500);
    EXPECT_LT(seen, 19500);
}

TEST(Frustum, AnOrthographicViewStillBoundsItsBox) {
    const Frustum view = Frustum::From(Orthographic(0, 100, 0, 50, -10, 10));
    EXPECT_TRUE(view.Intersects(Bounds::FromCenterSize({50, 25, 0}, Vec3(1))));
    EXPECT_FALSE(view.Intersects(Bounds::FromCenterSize({150, 25, 0}, Vec3(1))));
}

}  // namespace
}  // namespace engine
