/*
 * Checks how a velocity becomes the animator's direction, moving and speed values, first through
 * the pure Read function and then on a bench that slides a mannequin along and feeds its animator.
 */
#include "engine/animation/Animator.h"
#include "game/actors/locomotion/AnimationSpeedTester.h"
#include "game/actors/locomotion/LocomotionSpeedMeter.h"
#include "support/EngineTest.h"
#include "support/Near.h"

namespace fernwick {
namespace {

using engine::test::Near;

TEST(LocomotionSpeedMeter, ReadsDirectionAndSpeedForTheBlend) {
    // A straight line from 0 to 1 leaves the direction as it is, so the expected values are plain
    // fractions of 180 degrees.
    const Curve linear = Curve::Linear(0, 0, 1, 1);
    struct Case {
        Vec3 velocity;
        float direction, moving, speed;
    };
    // Moving stops at 1 and speed never falls below 1: 0.5 m/s to the right gives 0.5 and 1, while
    // 3 m/s to the left gives 1 and 3, with direction -0.5 for 90 degrees.
    const Case cases[] = {
        {{0, 0, 0}, 0, 0, 1},      {{0, 0, 1.5f}, 0, 1, 1.5f}, {{0.5f, 0, 0}, 0.5f, 0.5f, 1},
        {{-3, 0, 0}, -0.5f, 1, 3}, {{0, 0, -1}, 1, 1, 1},
    };
    for (const auto& c : cases) {
        const auto reading = LocomotionSpeedMeter::Read(Vector::Forward, c.velocity, linear);
        const std::string name = fmt::format("{}", c.velocity);
        // Straight back is the end of the range on both sides.
        EXPECT_NEAR(c.direction == 1 ? Abs(reading.direction) : reading.direction, c.direction, 1e-4f) << name;
        EXPECT_NEAR(reading.moving, c.moving, 1e-4f) << name;
        EXPECT_NEAR(reading.speedParameter, c.speed, 1e-4f) << name;
    }
}

using AnimationSpeedTesterTest = engine::test::EngineTest;

TEST_F(AnimationSpeedTesterTest, SlidesAtWalkingSpeedFacingTheChosenWay) {
    for (const float direction : {0.0f, 0.5f, 1.0f, -1.0f}) {
        SceneObject& bench = Spawn(fmt::format(R"({{"model": "models/people/mannequin", "components": {{
            "Animator": {{"controller": "controllers/guest"}},
            "AnimationSpeedTester": {{"moveVector": [1, 0, 0], "direction": {}, "strafeTypeCurve": {{"keys": [[0, 0], [1, 1]], "linear": true}}}}}}}})",
                                               direction));
        // The first second lets the bench get up to speed, so the next one covers a full 1.5 m.
        RunSeconds(1);
        const Vec3 start = bench.Position();
        RunSeconds(1);
        EXPECT_TRUE(Near(bench.Position() - start, {1.5f, 0, 0}, 0.03f)) << direction;
        // The slide stays along +X while the body turns: 0.5 means 90 degrees, and 1 and -1 both
        // mean 180.
        EXPECT_NEAR(Abs(SignedAngle(Vector::Forward, bench.Forward(), Vector::Up)), 180 * Abs(direction), 0.1f);
        const auto animator = bench.GetComponent<Animator>();
        EXPECT_NEAR(animator->GetFloat("StrafeSpeed"), 1.5f, 0.01f);
        EXPECT_NEAR(animator->GetFloat("Moving"), 1, 1e-4f);
        bench.Destroy();
    }
}

}  // namespace
}  // namespace fernwick
