/*
 * Pins down the conventions of the math and geometry code with small cases that can be worked out
 * by hand. Most checks compare through Near, which allows for rounding; exact comparison is kept
 * for results that must come out whole, such as clamps, fallbacks and misses. Random rotations
 * back up the hand-picked ones where a conversion has to survive a round trip.
 */
#include <gtest/gtest.h>

#include "engine/base/Geometry.h"
#include "engine/base/Hash.h"
#include "engine/base/Math.h"
#include "engine/base/Pose.h"
#include "engine/base/Random.h"
#include "support/Near.h"

namespace engine {
namespace {

using namespace Vector;
using test::Near;

// Checked at compile time, so a changed hash or a reordered Quat stops the build.
static_assert(NameHash("Strafe") == -1311372029);
static_assert(offsetof(Quat, x) == 0 && offsetof(Quat, w) == 12);

TEST(Math, TheWorldIsLeftHandedAndEulerAnglesApplyZThenXThenY) {
    EXPECT_TRUE(Near(Euler(90, 0, 0) * Forward, Down));
    EXPECT_TRUE(Near(Euler(0, 90, 0) * Forward, Right));
    // The rightmost factor acts first: 70 degrees about Forward, then 20 about Right, then 50
    // about Up.
    EXPECT_TRUE(Near(Euler(20, 50, 70), AngleAxis(50, Up) * AngleAxis(20, Right) * AngleAxis(70, Forward)));
    EXPECT_FLOAT_EQ(SignedAngle(Right, Forward, Up), -90);

    const Mat4 view = ViewMatrix({1, 2, 3}, Euler(0, 90, 0));
    // The point lies (5, 1, -2) from the eye. The eye faces world Right, so 5 is the distance
    // ahead, and view space counts ahead as negative z.
    EXPECT_TRUE(Near(TransformPoint(view, {6, 3, 1}), {2, 1, -5}));
    // At 90 degrees and depth 1 the view reaches 1 up and, with aspect 2, 2 sideways, so this is a
    // corner. Lying on the near plane, it gets depth -1.
    EXPECT_TRUE(Near(ProjectPoint(Perspective(90, 2, 1, 10), {2, 1, -1}), {1, 1, -1}));
}

TEST(Math, EulerAnglesReadBackStably) {
    EXPECT_TRUE(Near(ToEuler(Euler(-10, -20, -30)), {350, 340, 330}, 1e-3f));
    // A full turn and a tiny negative angle must both read as 0, not as something just below 360.
    EXPECT_TRUE(Near(ToEuler(Euler(0, 360, -1e-6f)), Zero));
    // Looking straight down, yaw and roll turn about the same axis, so only their difference is
    // left: 50 - 20 = 30, with roll read as 0. Straight up, they add: 50 + 20 = 70.
    EXPECT_TRUE(Near(ToEuler(Euler(90, 50, 20)), {90, 30, 0}, 1e-3f));
    EXPECT_TRUE(Near(ToEuler(Euler(-90, 50, 20)), {270, 70, 0}, 1e-3f));

    RandomGenerator random;
    for (int i = 0; i < 1000; ++i) {
        const Quat rotation = random.Rotation();
        const Vec3 angles = ToEuler(rotation);
        EXPECT_TRUE(MinComponent(angles) >= 0 && MaxComponent(angles) < 360);
        EXPECT_TRUE(Near(Euler(angles), rotation));
        EXPECT_TRUE(Near(FromRotationVector(ToRotationVector(rotation)), rotation));
    }
}

TEST(Math, DegenerateDirectionsGiveUsableRotations) {
    // A vector this short counts as having no direction, so it becomes zero rather than being
    // blown up to unit length.
    EXPECT_EQ(Normalized(Vec3(1e-5f, 0, 0)), Zero);
    EXPECT_EQ(LookRotation(Zero), IdentityRotation);
    EXPECT_EQ(AngleAxis(30, Zero), IdentityRotation);
    EXPECT_EQ(Angle(Zero, Up), 0);
    EXPECT_TRUE(Near(LookRotation(Right), Euler(0, 90, 0)));
    // Up, Down and the almost vertical last entry leave little or nothing to build a side axis
    // from when up is the world's.
    for (const Vec3& direction : {Up, Down, Back, Right, Normalized(Vec3(1, 2, 3)), Vec3(1e-4f, 1, 0)}) {
        EXPECT_TRUE(Near(LookRotation(direction) * Forward, direction));
        // Here the up hint is the direction itself, so it gives no side axis for any entry.
        EXPECT_TRUE(Near(LookRotation(direction, direction) * Forward, direction));
        // Between opposite directions every perpendicular axis is equally short, so one must be
        // picked; halfway round is then 90 degrees from either end.
        EXPECT_TRUE(Near(FromToRotation(direction, -direction) * direction, -direction));
        EXPECT_NEAR(Angle(Slerp(direction, -direction, 0.5f), direction), 90, 1e-3f);
    }
}

TEST(Math, InterpolationClampsAndGoesTheShortWayRound) {
    EXPECT_EQ(Lerp(2, 4, 3), 4);
    EXPECT_EQ(LerpUnclamped(2, 4, 3), 8);
    // An empty range would divide by zero, so the answer is 0.
    EXPECT_EQ(InverseLerp(5, 5, 9), 0);
    // The short way from 350 to 10 is 20 degrees up, and the result is not wrapped: 350 + 10 =
    // 360.
    EXPECT_EQ(LerpAngle(350, 10, 0.5f), 360);
    EXPECT_EQ(DeltaAngle(0, -180), 180);
    EXPECT_EQ(Repeat(-1, 4), 3);
    EXPECT_EQ(PingPong(5, 4), 3);
    // A negated quaternion is the same rotation, so the sign must not send the blend the long way:
    // a quarter of the way from 10 to 110 is 35.
    EXPECT_TRUE(Near(Slerp(Euler(0, 10, 0), -Euler(0, 110, 0), 0.25f), Euler(0, 35, 0)));
    EXPECT_TRUE(Near(Lerp(Euler(0, 10, 0), -Euler(0, 110, 0), 0.5f) * Forward, Euler(0, 60, 0) * Forward));
    EXPECT_TRUE(Near(RotateTowards(Forward * 2.0f, Right, 30), Euler(0, 30, 0) * Forward * 2.0f));
}

TEST(Math, NanSurvivesAClampAndHalvesRoundToEven) {
    EXPECT_TRUE(std::isnan(Clamp01(NAN)));
    EXPECT_EQ(RoundToInt(2.5f), 2);
    EXPECT_EQ(RoundToInt(3.5f), 4);
    EXPECT_EQ(RoundToInt(-0.5f), 0);
    // Converting infinity to int is undefined in C++, so the function has to saturate before the
    // cast.
    EXPECT_EQ(FloorToInt(Infinity), std::numeric_limits<int>::max());
}

TEST(Math, SmoothDampArrivesWithoutOvershootOrSpeeding) {
    float position = 0;
    float velocity = 0;
    // 600 frames are ten seconds. At the top speed of 3 a second, the 10 units take over 3.3 of
    // them, which leaves time to settle.
    for (int frame = 0; frame < 600; ++frame) {
        const float next = SmoothDamp(position, 10, velocity, 0.2f, 1 / 60.0f, 3);
        ASSERT_TRUE(next >= position && next <= 10 && next - position <= 3 / 60.0f) << frame;
        position = next;
    }
    EXPECT_NEAR(position, 10, 1e-3f);
    // With no time passed the value stays put, even though the smoothing time is zero as well.
    EXPECT_EQ(SmoothDamp(1, 10, velocity, 0, 0), 1);
}

TEST(Math, TransformsComeApartAndUndoEachOther) {
    const Pose pose{{1, 2, 3}, Euler(20, 50, 70)};
    // One negative factor makes the matrix a mirror; ScaleOf has to give the sign back on x for
    // the rotation to come out unchanged.
    const Vec3 scale(-2, 3, 4);
    const Vec3 point(5, 6, 7);
    const Mat4 matrix = Trs(pose.position, pose.rotation, scale);
    EXPECT_TRUE(Near(TransformPoint(matrix, point), pose.TransformPoint(point * scale)));
    EXPECT_TRUE(Near(TransformPoint(InverseTrs(pose.position, pose.rotation, scale) * matrix, point), point));
    EXPECT_TRUE(Near(RotationOf(matrix), pose.rotation));
    EXPECT_TRUE(Near(ScaleOf(matrix), scale));
    EXPECT_TRUE(Near((Inverse(pose) * pose).TransformPoint(point), point));
    // A zero scale cannot be undone, so the inverse gives zeros instead of infinities or NaN.
    EXPECT_EQ(TransformPoint(InverseTrs(point, pose.rotation, Zero), One), Zero);
    EXPECT_EQ(Inverse(Trs(point, pose.rotation, Zero)), Mat4(0));
}

TEST(Geometry, RaysMeetBoxesPlanesAndTriangles) {
    const Bounds box = Bounds::FromMinMax({1, -1, -1}, {3, 1, 1});
    EXPECT_EQ(box.Raycast({Zero, Right}), 1);
    EXPECT_EQ(box.Raycast({{5, 0, 0}, Left}), 2);
    // A ray that starts inside the box meets it at distance 0.
    EXPECT_EQ(box.Raycast({{2, 0, 0}, Up}), 0);
    EXPECT_EQ(box.Raycast({Zero, Left}), std::nullopt);
    EXPECT_EQ(box.Raycast({{0, 2, 0}, Right}), std::nullopt);

    EXPECT_EQ(Plane::Through(Up, Up).Raycast({Zero, Up}), 1);
    EXPECT_EQ(Plane::Through(Up, Up).Raycast({Zero, Right}), std::nullopt);
    // The triangle covers x + z up to 1 on the ground: 0.4 is inside, while 1.2 in the next case
    // is outside.
    EXPECT_EQ(RaycastTriangle({{0.2f, 2, 0.2f}, Down}, Zero, Forward, Right), 2);
    EXPECT_EQ(RaycastTriangle({{0.6f, 2, 0.6f}, Down}, Zero, Forward, Right), std::nullopt);
    EXPECT_EQ(RaycastTriangle({Up, Down}, Zero, Zero, Zero), std::nullopt);
    EXPECT_TRUE(Near(ClosestPointOnTriangle(One, Zero, Forward, Right), {0.5f, 0, 0.5f}));
    EXPECT_TRUE(Near(ClosestPointOnTriangle({0.1f, 1, 0.3f}, Zero, Forward, Right), {0.1f, 0, 0.3f}));
}

TEST(Geometry, TransformedBoundsHoldTheCornersTightly) {
    const Bounds box{{1, 2, 3}, {1, 2, 0.5f}};
    const Mat4 matrix = Trs({4, 0, 0}, Euler(20, 50, 70), {1, -2, 3});
    std::array<Vec3, 8> corners;
    // The negative y scale swaps which corners are lowest, so the box is measured against all
    // eight moved corners.
    for (int i = 0; i < 8; ++i) corners[i] = TransformPoint(matrix, box.Corner(i));
    EXPECT_TRUE(Near(box.Transformed(matrix).Min(), Bounds::Around(corners).Min()));
    EXPECT_TRUE(Near(box.Transformed(matrix).Max(), Bounds::Around(corners).Max()));
}

}  // namespace
}  // namespace engine
