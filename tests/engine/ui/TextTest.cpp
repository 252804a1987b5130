/*
 * Checks text from its bytes to its glyphs: parsing of UTF-8 and tags, distance fields made from
 * outlines, line breaking, shrinking to fit, packing of the atlas and the error for a bad font.
 * The parser and distance field tests need no engine, while the others load the default font or
 * build a canvas through the fixture.
 */
#include "UiTest.h"
#include "engine/render/texture/Texture.h"
#include "engine/ui/Text.h"
#include "engine/ui/draw/UiAtlases.h"
#include "engine/ui/text/Font.h"

namespace engine::test {
namespace {

using TextTest = UiTest;

std::vector<RichCharacter> Parsed(std::string_view text) {
    std::vector<RichCharacter> characters;
    ParseRichText(text, characters);
    return characters;
}

TEST(RichText, DecodesUtf8AndKeepsWhatIsNoTag) {
    // In the second case D0 wants a continuation byte but meets "z", so it becomes U+FFFD and the
    // "z" is kept; FF gives one more, and the cut-off E2 82 gives one for both bytes. In the last,
    // the stray closing tag and the carriage return vanish, and the sprite leaves U+FFFC as its
    // placeholder.
    const std::pair<std::string_view, std::u32string_view> cases[] = {
        {"Клуб é€😀", U"Клуб é€😀"},
        {"a\xD0z\xFF\xE2\x82", U"a\uFFFDz\uFFFD\uFFFD"},
        {"1 < 2 > 0 <color=nope><b", U"1 < 2 > 0 <color=nope><b"},
        {"</color>a<br>b\r\n<sprite=1>", U"a\nb\n\uFFFC"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_TRUE(std::ranges::equal(Parsed(text), expected, {}, &RichCharacter::code)) << text;
    }
}

TEST(RichText, TagsNest) {
    const auto text = Parsed(R"(<color=#ff0000>a<size=50%><color="white">b</color>c</color></size>d<sprite=2>)");
    ASSERT_EQ(text.size(), 5u);
    EXPECT_EQ(text[1].color, Color::White);
    // Closing the inner color returns to the outer one while the size tag is still open.
    EXPECT_EQ(text[2].color, Color::Red);
    EXPECT_EQ(text[2].scale, 0.5f);
    EXPECT_FALSE(text[3].color);
    EXPECT_EQ(text[4].sprite, 2);
}

TEST(DistanceField, MeasuresFromTheOutlineAndLeavesHolesOutside) {
    std::vector<OutlineSegment> frame;
    // The inner square runs round the other way from the outer one, which makes it a hole.
    for (const auto& corners : {std::array<Vec2, 4>{{{0, 0}, {0, 30}, {30, 30}, {30, 0}}},
                                std::array<Vec2, 4>{{{10, 10}, {20, 10}, {20, 20}, {10, 20}}}}) {
        for (int side = 0; side < 4; ++side) frame.push_back({corners[side], corners[(side + 1) % 4]});
    }
    const DistanceField field = DistanceField::Of(frame);
    // Pairs of x and the distance to the nearest edge, positive inside the shape. At 12.5 the
    // point is 2.5 into the hole that begins at 10, hence -2.5; at 28.5 it is 1.5 from the edge at
    // 30.
    for (const auto& [x, inside] : {std::pair(-3.5f, -3.5f), {2.5f, 2.5f}, {12.5f, -2.5f}, {28.5f, 1.5f}}) {
        const Vec2i texel = Vec2(x, 15.5f) - field.origin;
        // A byte of 127.5 would be the outline itself; 0 and 255 stand for a whole spread outside
        // and inside.
        EXPECT_NEAR((field.texels[texel.y * field.width + texel.x] / 127.5f - 1) * DistanceField::Spread, inside, 0.1f);
    }
}

TEST_F(TextTest, LinesBreakAtBlanksAndInsideAWordOnlyWhenTheyMust) {
    const Asset<Font> font = Assets::Load<Font>(Font::DefaultAddress);
    TextLayout layout;
    layout.Build(*font, Parsed("mop mop"), {});
    const float twoWords = layout.Size().x;

    layout.Build(*font, Parsed("mop mop mop\nmop"), {.maxWidth = twoWords, .align = TextAlign::Right});
    EXPECT_EQ(layout.LineCount(), 3);
    EXPECT_FALSE(layout.HasBrokenWord());
    // Character 8 starts the third word, which wrapped to the second line. Aligned right, it
    // stands exactly below character 4, the second word of the first line, and one line is 40
    // high.
    EXPECT_NEAR(layout.Origins()[8].x, layout.Origins()[4].x, 0.01f);
    EXPECT_NEAR(layout.Origins()[8].y, layout.Origins()[4].y - 40, 0.01f);

    // No width at all still puts one letter on each line, rather than none or looping for ever.
    layout.Build(*font, Parsed("mop"), {.maxWidth = 0});
    EXPECT_EQ(layout.LineCount(), 3);
    EXPECT_TRUE(layout.HasBrokenWord());
}

TEST_F(TextTest, ItShrinksUntilItFitsButNotBelowItsLeastSize) {
    Build(R"("Label": {"components": {"RectTransform": {"size": [200, 50]}, "Text": {"text": "OK", "minSize": 10}}})");
    Text& text = Get<Text>("Label");
    EXPECT_EQ(text.FittedFontSize(), 32);

    text.SetText("Достопримечательность");
    // The preferred width is brought from the text's own size to the fitted one. The lower bound
    // of 185 catches a text that shrinks more than the 200 wide box asks for.
    const float width = text.PreferredWidth() * text.FittedFontSize() / text.Size();
    EXPECT_TRUE(width > 185 && width <= 200) << width;

    text.SetText(std::string(500, 'W'));
    EXPECT_EQ(text.FittedFontSize(), 10);
}

TEST_F(TextTest, AFontsFirstLetterBringsEveryPrintableOneIntoTheAtlas) {
    UiAtlases atlases;
    const Asset<Font> font = Assets::Load<Font>(Font::DefaultAddress);
    atlases.Find(font, U'a');
    // The version tells whether the texture was changed, so an equal one proves that the later
    // letters were already packed.
    const uint64_t packed = atlases.GlyphTexture()->Version();
    for (const char32_t code : std::u32string_view(U"UNCLOG IT! -12$ ~{}")) atlases.Find(font, code);
    EXPECT_EQ(atlases.GlyphTexture()->Version(), packed);
    EXPECT_FALSE(atlases.Find(font, U'~').uv.IsEmpty());
    // This letter is outside the printable ASCII set packed at first and has to be added.
    atlases.Find(font, U'é');
    EXPECT_NE(atlases.GlyphTexture()->Version(), packed);
}

TEST_F(TextTest, ADamagedFontIsNamed) {
    WriteContent("fonts/broken.ttf", "not a font");
    try {
        Font::FromData(Data::Parse(R"({"faces": ["fonts/broken"]})"));
        FAIL();
    } catch (const ContentError& error) {
        // The data gives the face without an extension, yet the message must name the file itself.
        EXPECT_NE(std::string(error.what()).find("broken.ttf is not an outline font"), std::string::npos);
    }
}

}  // namespace
}  // namespace engine::test
