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

TEST(Frustum, AnOrthographicViewStillBoundsItsBox) {
    const Frustum view = Frustum::From(Orthographic(0, 100, 0, 50, -10, 10));
    EXPECT_TRUE(view.Intersects(Bounds::FromCenterSize({50, 25, 0}, Vec3(1))));
    EXPECT_FALSE(view.Intersects(Bounds::FromCenterSize({150, 25, 0}, Vec3(1))));
}

}  // namespace
}  // namespace engine
