/*
 * Draws a red and a grey quad, puts a ColorGradePass over them and compares screenshots: unchanged
 * with the pass as made, altered by each set of values, and unchanged again once it is switched
 * off.
 */
#include "RenderFixture.h"
#include "engine/render/pipeline/ColorGradePass.h"

namespace engine::test {
namespace {

using ColorGrade = PictureTest;

/// Half the picture red, half a dark grey.
TEST_F(ColorGrade, AnActiveGradeTurnsHueTakesColourAndPushesContrastAndExposureAndOffLeavesThePicture) {
    PlaceQuad(Unlit(Color::Red), {-1, 0, 0}, 2);
    PlaceQuad(Unlit({0.25f, 0.25f, 0.25f}), {1, 0, 0}, 2);
    const Vec3 red{-1, 0, 0};
    const Vec3 grey{1, 0, 0};
    const Bitmap before = Rendering::Screenshot();

    ColorGradePass grade("Trip");
    Rendering::AddPass(grade);
    EXPECT_EQ(CountDifferences(before, Rendering::Screenshot(), 0.01f), 0) << "neutral as it comes";

    PropertyBlock& values = grade.Properties();
    struct Case {
        const char* what;
        float exposure, contrast, saturation, hue;
        Color red, grey;
    };
    // Each case sets all four values, so none carries over. Contrast turns about the middle: (0.25
    // - 0.5) * 2 + 0.5 = 0, while red is clamped back to itself. Full exposure fits 1 - (1 -
    // 0.25)² = 0.4375, which leaves 0 and 1 alone. Without saturation red becomes its luma weight,
    // 0.299.
    for (const Case& c :
         {Case{"a third of a turn makes red green", 0, 1, 1, 120, Color::Green, {0.25f, 0.25f, 0.25f}},
          Case{"no saturation makes red grey", 0, 1, 0, 0, {0.299f, 0.299f, 0.299f}, {0.25f, 0.25f, 0.25f}},
          Case{"double contrast darkens the dark", 0, 2, 1, 0, Color::Red, {0, 0, 0}},
          Case{"full exposure brightens it", 1, 1, 1, 0, Color::Red, {0.4375f, 0.4375f, 0.4375f}}}) {
        values.SetFloat(ColorGradePass::ExposureLerpId, c.exposure);
        values.SetFloat(ColorGradePass::ContrastId, c.contrast);
        values.SetFloat(ColorGradePass::SaturationId, c.saturation);
        values.SetFloat(ColorGradePass::HueShiftId, c.hue);
        const Bitmap picture = Rendering::Screenshot();
        EXPECT_TRUE(Shows(At(picture, red), c.red, 0.03f)) << c.what;
        EXPECT_TRUE(Shows(At(picture, grey), c.grey, 0.03f)) << c.what;
    }

    grade.SetActive(false);
    EXPECT_EQ(CountDifferences(before, Rendering::Screenshot(), 0.01f), 0) << "switched off, the picture is as it was";
    // The pass is a local, so it is taken out before it goes.
    Rendering::RemovePass(grade);
}

}  // namespace
}  // namespace engine::test
