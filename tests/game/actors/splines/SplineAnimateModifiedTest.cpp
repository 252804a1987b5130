/*
 * Plays SplineAnimateModified over an L-shaped path of 10 m and checks where it is, how it faces
 * and what it reports. NewAnimation builds the scene from JSON with playOnAwake off, and the tests
 * then move time with Tick or SetNormalizedTime, so no frame timing enters the numbers. The later
 * tests cover the settings that bind each other, namely duration with speed and forward axis with
 * up axis, and an animation that has no path.
 */
#include "engine/base/Log.h"
#include "game/actors/splines/SplineAnimateModified.h"
#include "game/actors/splines/SplinesTest.h"
#include "support/Near.h"

namespace fernwick {
namespace {

using test::Near;

class SplineAnimateModifiedTest : public SplinesTest {
protected:
    /// An animation over two straight paths, 6 m along x and then 4 m along z, that a test ticks by hand.
    static SplineAnimateModified& NewAnimation(std::string_view settings) {
        // The settings go straight after the value of playOnAwake, so a text that is not empty has
        // to begin with a comma. Doubled braces are how fmt writes a single one.
        SceneObject& root = Spawn(fmt::format(R"({{"children": {{"Path": {{"components": {{"SplineContainer": {{
                "splines": [{{"points": [[0, 0, 0], [6, 0, 0]]}}, {{"points": [[6, 0, 0], [6, 0, 4]]}}]}}}}}}}},
            "components": {{"SplineAnimateModified": {{"target": "Path", "playOnAwake": false {}}}}}}})",
                                              settings));
        return *root.GetComponent<SplineAnimateModified>();
    }
};

TEST_F(SplineAnimateModifiedTest, ASinglePassEndsAtTheEndOfThePathAndSaysSoOnce) {
    SplineAnimateModified& animation = NewAnimation(R"(, "loopMode": "Once", "duration": 2)");
    int completed = 0;
    animation.Completed.Add([&] { ++completed; });
    // The 6 m and 4 m paths count as one of 10 m, and 10 m in 2 s without easing makes 5 m/s.
    EXPECT_NEAR(animation.SplineLength(), 10, 0.01f);
    EXPECT_NEAR(animation.MaxSpeed(), 5, 0.01f);
    animation.Play();
    animation.Tick(1);
    EXPECT_TRUE(Near(animation.AnimatedPosition, Vec3(5, 0, 0), 0.02f));
    EXPECT_TRUE(Near(animation.AnimatedRotation * Vector::Forward, Vec3(1, 0, 0), 0.01f));
    // 2.5 s in all overshoots the 2 s pass: the time must stop at 1 and the position at the end of
    // the second path. The further tick below must not raise Completed again.
    animation.Tick(1.5f);
    EXPECT_EQ(animation.NormalizedTime(), 1);
    EXPECT_FALSE(animation.IsPlaying());
    EXPECT_TRUE(Near(animation.AnimatedPosition, Vec3(6, 0, 4), 0.02f));
    animation.Tick(1);
    EXPECT_EQ(completed, 1);
    animation.Restart(true);
    EXPECT_TRUE(animation.IsPlaying());
    EXPECT_TRUE(Near(animation.AnimatedPosition, Vec3(0, 0, 0), 0.02f));
}

TEST_F(SplineAnimateModifiedTest, LoopsSayEveryPassAndPingPongComesBack) {
    for (const std::string_view mode : {"Loop", "PingPong"}) {
        SplineAnimateModified& animation = NewAnimation(fmt::format(R"(, "loopMode": "{}", "duration": 1)", mode));
        int completed = 0;
        animation.Completed.Add([&] { ++completed; });
        animation.Play();
        // 3.5 s over passes of 1 s gives three completions and half of a fourth pass. That fourth
        // pass runs backwards for PingPong, so the two modes agree at 0.5 and part afterwards: at
        // 3.7 s Loop is at 0.7 and PingPong at 0.3.
        for (int i = 0; i < 35; ++i) animation.Tick(0.1f);
        EXPECT_EQ(completed, 3) << mode;
        EXPECT_NEAR(animation.NormalizedTime(), 0.5f, 0.01f) << mode;
        animation.Tick(0.2f);
        EXPECT_NEAR(animation.NormalizedTime(), mode == "Loop" ? 0.7f : 0.3f, 0.01f) << mode;
    }
}

TEST_F(SplineAnimateModifiedTest, SpeedAndDurationFollowTheMethod) {
    SplineAnimateModified& timed = NewAnimation(R"(, "duration": 4, "easingMode": "EaseInOut")");
    // Easing in and out peaks at twice the mean speed: 10 m in 4 s is 2.5 m/s on average, so 5 at
    // the peak. The duration is the setting that rules here, so SetMaxSpeed changes nothing.
    EXPECT_NEAR(timed.MaxSpeed(), 5, 0.01f);
    timed.SetMaxSpeed(1);
    EXPECT_NEAR(timed.MaxSpeed(), 5, 0.01f);
    timed.SetDuration(-3);
    EXPECT_EQ(timed.Duration(), 0);

    SplineAnimateModified& paced = NewAnimation(R"(, "method": "Speed", "maxSpeed": 5, "easingMode": "EaseIn")");
    // With the Speed method the duration follows instead. Easing in up to 5 m/s averages 2.5,
    // which takes 4 s for 10 m; a top speed of 10 halves that.
    EXPECT_NEAR(paced.Duration(), 4, 0.01f);
    paced.SetDuration(1);
    EXPECT_NEAR(paced.Duration(), 4, 0.01f);
    paced.SetMaxSpeed(10);
    EXPECT_NEAR(paced.Duration(), 2, 0.01f);

    // An offset beyond the path is clamped to 1, and its T stays 1 too instead of wrapping round
    // to 0.
    paced.SetStartOffset(1.5f);
    EXPECT_EQ(paced.StartOffset(), 1);
    EXPECT_EQ(paced.StartOffsetT(), 1);
}

TEST_F(SplineAnimateModifiedTest, AxesSwapOrStayOffTheOthersLine) {
    SplineAnimateModified& animation = NewAnimation("");
    // The up axis is Y, so NegativeY lies on its line and is refused. Y itself is accepted by
    // swapping: up takes over Z, the former forward axis.
    animation.SetObjectForwardAxis(SplineAxis::NegativeY);
    EXPECT_EQ(animation.ObjectForwardAxis(), SplineAxis::Z);
    animation.SetObjectForwardAxis(SplineAxis::Y);
    EXPECT_EQ(animation.ObjectForwardAxis(), SplineAxis::Y);
    EXPECT_EQ(animation.ObjectUpAxis(), SplineAxis::Z);
    animation.SetObjectUpAxis(SplineAxis::X);
    EXPECT_EQ(animation.ObjectUpAxis(), SplineAxis::X);

    // The object's own x then faces along the path.
    animation.SetObjectForwardAxis(SplineAxis::X);
    animation.SetObjectUpAxis(SplineAxis::Y);
    // A quarter of 10 m is 2.5 m, still on the leg along x.
    animation.SetNormalizedTime(0.25f);
    EXPECT_TRUE(Near(animation.AnimatedRotation * Vec3(1, 0, 0), Vec3(1, 0, 0), 0.01f));
}

TEST_F(SplineAnimateModifiedTest, TheWorldAlignmentIsReportedAndLeavesTheRemapAlone) {
    SplineAnimateModified& animation = NewAnimation(R"(, "alignmentMode": "World", "objectForwardAxis": "X")");
    int warnings = 0;
    LogListener listener([&](LogLevel level, std::string_view message) {
        warnings += level == LogLevel::Warning && message == "3 animation alignment mode is not supported!";
    });
    // Each change of the time evaluates the pose and reports once, hence two warnings. The turn of
    // the object's x axis onto z still applies.
    animation.SetNormalizedTime(0.3f);
    animation.SetNormalizedTime(0.6f);
    EXPECT_EQ(warnings, 2);
    EXPECT_TRUE(Near(animation.AnimatedRotation * Vec3(1, 0, 0), Vec3(0, 0, 1), 0.01f));
}

TEST_F(SplineAnimateModifiedTest, WithoutAPathItReportsAndWillNotPlay) {
    // Made before the spawn, so that the error is expected from the moment the component wakes.
    test::ExpectedError error("SplineAnimate does not have a valid SplineContainer set.");
    SplineAnimateModified& animation =
        *Spawn(R"({"components": {"SplineAnimateModified": {}}})").GetComponent<SplineAnimateModified>();
    animation.Play();
    EXPECT_FALSE(animation.IsPlaying());
}

}  // namespace
}  // namespace fernwick
