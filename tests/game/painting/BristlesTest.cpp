/*
 * Holds or drags a BrushPhysic over a flat floor and reads back how its points move and scale. The
 * fixture generates the brush's JSON, and HoldAt sets a height and waits a second, so that both
 * tests measure from a settled pose. One test ties the depth of the press to the offset step and
 * the shape of the tip; the other compares how far each point trails behind a moving brush.
 */
#include "game/painting/bristles/BrushPhysic.h"
#include "support/EngineTest.h"

namespace fernwick::test {
namespace {

using namespace engine::test;

/// Five bristle points along a brush that points down at a floor, with one probe 0.2 m long.
class Bristles : public EngineTest {
protected:
    Bristles() {
        Spawn(R"({"position": [0, -0.1, 0], "components": {"BoxCollider": {"size": [20, 0.2, 20]}}})");
        std::string points, rests, pressed, fakes, children;
        for (int i = 0; i < 5; ++i) {
            // Gives the name as a quoted JSON string: kind P with i = 3 becomes "P3", quotes
            // included.
            const auto name = [i](char kind) { return fmt::format("\"{}{}\"", kind, i); };
            points += (i ? ", " : "") + name('P');
            rests += (i ? ", " : "") + name('S');
            pressed += (i ? ", " : "") + name('O');
            fakes += (i ? ", " : "") + name('F');
            // P and S start at the same place, 1 cm apart from point to point, and O has half that
            // spacing. For i = 4 this is z = 0.04 at rest and 0.02 when fully pressed.
            children += fmt::format(R"({}"P{}": {{"position": [0, 0, {}]}}, "S{}": {{"position": [0, 0, {}]}},
                "O{}": {{"position": [0, 0, {}]}}, "F{}": {{}})",
                                    i ? ", " : "", i, 0.01f * i, i, 0.01f * i, i, 0.005f * i, i);
        }
        brush = Spawn(fmt::format(R"({{"rotation": [90, 0, 0], "components": {{"BrushPhysic": {{
            "startPaintPoint": "Root", "endPaintPoints": ["Root/End"], "layer": ["Default"],
            "brushPoints": [{}], "stableBrushPoints": [{}], "stableOffsetBrushPoints": [{}], "fakes": [{}],
            "stableScaleOffset": [2, 2, 1]}}}},
            "children": {{"Root": {{"children": {{"End": {{"position": [0, 0, 0.2]}}}}}}, {}}}}})",
                                  points, rests, pressed, fakes, children))
                    .GetComponent<BrushPhysic>();
    }
    void HoldAt(float height) {
        brush->Owner().SetPosition({0, height, 0});
        RunSeconds(1);
    }

    Ref<BrushPhysic> brush;
};

TEST_F(Bristles, HeldStillTheySplayAsFarAsTheySinkIn) {
    struct Depth {
        float height, pressed;
    };
    // The probe reaches 0.2 m down and the step is full once half of it has sunk in. At a height
    // of 0.16 it is 0.04 m deep, which gives 0.04 / 0.1 = 0.4.
    for (const Depth& depth : {Depth{0.1f, 1}, Depth{0.16f, 0.4f}, Depth{0.199f, 0.01f}}) {
        HoldAt(depth.height);
        EXPECT_TRUE(brush->IsBrushing()) << depth.height;
        EXPECT_NEAR(brush->CurrentBrushOffsetStep(), depth.pressed, 0.02f) << depth.height;
    }
    HoldAt(0.1f);
    const SceneObject& tip = *brush->Owner().Find("P4");
    EXPECT_NEAR(tip.LocalPosition().z, 0.02f, 1e-3f) << "pressed in to its offset rest";
    EXPECT_NEAR(tip.LocalScale().x, 2, 1e-3f);
    EXPECT_NEAR(brush->Owner().Find("P3")->LocalScale().x, 1, 1e-5f) << "only the tip is squashed";

    HoldAt(1);
    EXPECT_FALSE(brush->IsBrushing());
    EXPECT_NEAR(brush->CurrentBrushOffsetStep(), 0, 1e-3f);
}

TEST_F(Bristles, DraggedTheTipLagsMostAndTheRootNotAtAll) {
    HoldAt(0.15f);
    // The rest pose is taken at the height of the drag, so that the press itself does not count as
    // lag.
    const std::array<Vec3, 5> rest = [&] {
        std::array<Vec3, 5> at;
        for (int i = 0; i < 5; ++i) at[i] = brush->Owner().Find(fmt::format("P{}", i))->LocalPosition();
        return at;
    }();
    for (int step = 0; step < 20; ++step) {
        // The brush moves 4 mm a frame; step 0 repeats the start, so it ends at 19 * 0.004 = 0.076
        // m.
        brush->Owner().SetPosition({0.004f * static_cast<float>(step), 0.15f, 0});
        RunFrames();
    }
    std::array<float, 5> lag;
    // Across the bristles: along them they also rise as the brush speeds up and presses less.
    for (int i = 0; i < 5; ++i) {
        const Vec3 moved = brush->Owner().Find(fmt::format("P{}", i))->LocalPosition() - rest[i];
        lag[i] = Length(Vec2(moved.x, moved.y));
    }
    EXPECT_LT(lag[0], 2e-5f);
    for (int i = 1; i < 5; ++i) EXPECT_GT(lag[i], lag[i - 1]) << i;
    EXPECT_LE(lag[4], 0.0101f);
}

}  // namespace
}  // namespace fernwick::test
