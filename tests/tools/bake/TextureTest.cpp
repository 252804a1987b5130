/*
 * Bakes small textures from recipes and checks the decoded pixels. Bake writes one recipe, runs
 * the registered bakers and decodes the resulting PNG, so the tests compare plain RGBA values. The
 * palette is put in place by the constructor, before a recipe can refer to it.
 */
#include <gtest/gtest.h>
#include <stb_image.h>

#include "BakeFolder.h"
#include "engine/base/Color.h"

namespace bake {
namespace {

using engine::Color32;

class TextureTest : public testing::Test, public test::BakeFolder {
protected:
    TextureTest() { Put("textures/palette.json", R"({"red": "#FF0000"})"); }

    /// The pixels of a square texture, from the top row down.
    std::vector<Color32> Bake(const std::string& extension, std::string_view recipe) {
        Put("textures/t" + extension, recipe);
        EXPECT_EQ(RunBake(settings, RegisteredBakers()).errors, std::vector<std::string>());
        const std::string png = Baked("textures/t.png").value();
        int width = 0, height = 0;
        // Asking for four channels makes a PNG of any layout decode to RGBA, which the cast to
        // Color32 relies on.
        stbi_uc* bytes = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(png.data()), int(png.size()), &width,
                                               &height, nullptr, 4);
        const auto* first = reinterpret_cast<const Color32*>(bytes);
        const std::vector pixels(first, first + width * height);
        stbi_image_free(bytes);
        return pixels;
    }
};

TEST_F(TextureTest, DrawingTakesPaletteColoursAndLeavesNoDarkFringe) {
    const auto pixels = Bake(".svg", R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="2" height="2">
        <rect width="2" height="1" fill="var(--red)" opacity="0.4"/></svg>)svg");
    // Opacity 0.4 gives alpha 0.4 * 255 = 102. The empty row keeps the red at alpha 0, so
    // filtering across the edge blends no black in.
    EXPECT_EQ(pixels, (std::vector<Color32>{{255, 0, 0, 102}, {255, 0, 0, 102}, {255, 0, 0, 0}, {255, 0, 0, 0}}));
}

TEST_F(TextureTest, EmojiKeepsItsColours) {
    const Color32 middle = Bake(".json", R"({"size": 32, "layers": [{"emoji": "💙"}]})")[16 * 32 + 16];
    EXPECT_EQ(middle.a, 255);
    EXPECT_GT(middle.b, middle.r + 100);
}

TEST_F(TextureTest, PatternsRepeatWithoutASeam) {
    for (const char* pattern : {R"("noise": 3)", R"("cells": 3)", R"("spots": 3, "soft": 1)"}) {
        // Doubled braces print as single ones: the first recipe reads {"size": 128, "layers":
        // [{"noise": 3}]}.
        const auto pixels = Bake(".json", fmt::format(R"({{"size": 128, "layers": [{{{}}}]}})", pattern));
        const auto [low, high] = std::ranges::minmax(pixels, {}, &Color32::a);
        EXPECT_GT(high.a - low.a, 80) << pattern;
        for (int i = 0; i < 128; ++i) {
            // Opposite edges meet when the texture repeats: first and last column here, first and
            // last row next. The 20 allowed is small beside the contrast of over 80 required
            // above.
            EXPECT_NEAR(pixels[i * 128].a, pixels[i * 128 + 127].a, 20) << pattern;
            EXPECT_NEAR(pixels[i].a, pixels[127 * 128 + i].a, 20) << pattern;
        }
    }
}

}  // namespace
}  // namespace bake
