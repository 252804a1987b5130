/*
 * Checks curves, colours, gradients and splines at points where the right answer is known
 * beforehand: a parabola, round trips between colour spaces, keys given out of order, and the ends
 * and wraps of a range.
 */
#include <gtest/gtest.h>

#include "engine/base/Curve.h"
#include "engine/base/Gradient.h"
#include "engine/base/Spline.h"
#include "support/Near.h"

namespace engine {
namespace {

using test::Near;

TEST(Curve, FollowsItsTangentsAndHoldsStepsAndEnds) {
    // A key is time, value, slope in and slope out. These two lie on the square of the time, with
    // slopes 2 and 6, so 1.5 gives 2.25. They are given in reverse and have to be sorted.
    Curve parabola{{3, 9, 6, 0}, {1, 1, 0, 2}};
    EXPECT_FLOAT_EQ(parabola.Evaluate(1.5f), 2.25f);
    EXPECT_EQ(parabola.Evaluate(-5), 1);
    EXPECT_EQ(parabola.Evaluate(5), 9);
    parabola.SetWrap(CurveWrap::Loop);
    // The keys span 1 to 3, so looping takes 3.5 back to 1.5.
    EXPECT_FLOAT_EQ(parabola.Evaluate(3.5f), 2.25f);
    parabola.SetWrap(CurveWrap::PingPong);
    // Played back and forth, 4.5 is 1.5 past the end and so 1.5 before it, at 1.5 again.
    EXPECT_FLOAT_EQ(parabola.Evaluate(4.5f), 2.25f);

    // An infinite slope out of a key holds its value until the next key is reached.
    const Curve step{{0, 1, 0, Infinity}, {1, 2}};
    EXPECT_EQ(step.Evaluate(0.99f), 1);
    EXPECT_EQ(step.Evaluate(1), 2);
    EXPECT_EQ(Curve().Evaluate(1), 0);
}

TEST(Curve, SmoothKeysNeverOvershoot) {
    const Curve curve = Curve::Smooth({{0, 0}, {0.1f, 0.9f}, {1, 1}, {2, 1}, {3, 0}});
    // Half a unit either side of 0.5 is the range of the keys, 0 to 1.
    for (float time = 0; time < 3; time += 0.01f) ASSERT_NEAR(curve.Evaluate(time), 0.5f, 0.50001f) << time;
}

TEST(Color, ReadsHexAndRefusesAnythingElse) {
    EXPECT_EQ(Color::FromHex("#ff8800"), Color::FromRgb(0xFF8800));
    EXPECT_EQ(Color::FromHex("F80"), Color::FromRgb(0xFF8800));
    EXPECT_EQ(Color::FromHex("#0A0B0C80")->ToHex(), "#0A0B0C80");
    for (const char* text : {"", "#", "#12345", "#12345g", "#-12345", "red"})
        EXPECT_FALSE(Color::FromHex(text)) << text;
}

TEST(Color, HsvAndLinearRoundTrip) {
    // The hue goes round once per unit, so 1 + 1/3 is the green at 1/3.
    EXPECT_TRUE(Near(Color::FromHsv(1 + 1 / 3.0f, 1, 1).Rgb(), Color::Green.Rgb()));
    for (const uint32_t rgb : {0xFF8800, 0x20C060, 0x3050F0, 0xE020A0, 0x808080, 0x000000}) {
        const Color color = Color::FromRgb(rgb);
        const auto [hue, saturation, value] = color.ToHsv();
        EXPECT_EQ(Color::FromHsv(hue, saturation, value).ToHex(), color.ToHex());
        EXPECT_EQ(Color::FromLinear(color.ToLinear()).ToHex(), color.ToHex());
    }
}

TEST(Gradient, BlendsBetweenKeysAndBreaksAtADoubleKey) {
    const Gradient gradient{{1, Color::Blue}, {0, Color::Black}, {0.5f, Color::White}, {0.5f, Color::Blue}};
    EXPECT_EQ(gradient.Evaluate(-1), Color::Black);
    EXPECT_EQ(gradient.Evaluate(0.25f), Color::Gray);
    // Where two keys share a place, the later one given wins.
    EXPECT_EQ(gradient.Evaluate(0.5f), Color::Blue);
}

TEST(Spline, IsWalkedAtAnEvenPaceHoweverItsPointsAreSpaced) {
    const std::vector<Vec3> points{{0, 0, 0}, {1, 0, 0}, {6, 0, 3}, {6, 1, 5}};
    for (const bool closed : {false, true}) {
        const Spline spline = Spline::Through(points, closed);
        for (int i = 0; i < 100; ++i) {
            // A hundred equal fractions should each cover a hundredth of the length; the tolerance
            // allows for chords cutting the bends.
            const float stride = Distance(spline.Position(i / 100.0f), spline.Position((i + 1) / 100.0f));
            ASSERT_NEAR(stride * 100 / spline.Length(), 1, 0.05f) << i;
        }
        EXPECT_TRUE(Near(spline.Position(spline.FractionAtKnot(2)), points[2]));
        // Past its end a closed spline comes round to the start, and an open one stays on its last
        // point.
        EXPECT_TRUE(Near(spline.Position(2), closed ? points.front() : points.back()));
        EXPECT_NEAR(spline.NearestTo(spline.Position(0.3f)).fraction, 0.3f, 1e-3f);
    }
    // A spline without points measures as a single point at the origin.
    EXPECT_EQ(Spline().NearestTo(Vector::Up).distance, 1);
}

}  // namespace
}  // namespace engine
