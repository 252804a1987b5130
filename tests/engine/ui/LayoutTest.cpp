/*
 * Checks where UI rectangles end up when the screen is resized, an object is moved by hand, a
 * child is switched off or a text grows. Each test builds its objects from JSON and finds them
 * again by paths such as Grid/B. Positions are mostly compared as screen edges, through Spans.
 */
#include "UiTest.h"
#include "engine/ui/Text.h"

namespace engine::test {
namespace {

using LayoutTest = UiTest;

// Edges run left, bottom, right, top, with y upwards; the tolerance bounds the four errors taken
// together, not each alone.
testing::AssertionResult Spans(Vec4 edges, Vec4 expected) {
    if (glm::length(edges - expected) < 0.05f) return testing::AssertionSuccess();
    return testing::AssertionFailure() << fmt::format("{} is not {}", edges, expected);
}

TEST_F(LayoutTest, AnchorsHoldFromFourByThreeToTwentyOneByNineOnALiveResize) {
    Build(
        R"("Corner": {"components": {"RectTransform": {"anchor": "BottomRight", "position": [-100, 100], "size": 100}}},
             "Bar": {"components": {"RectTransform": {"anchor": "TopStretch", "pivot": [0.5, 1], "size": [-40, 60]}},
                     "children": {"Half": {"components": {"RectTransform": {"anchors": [0.5, 0, 0.5, 1]}}}}})");

    // Each zoom is the smaller of width / 1280 and height / 720: 1024 by 768 gives min(0.8, 1.07)
    // = 0.8.
    for (const auto& [screen, zoom] : {std::pair(Vec2(1024, 768), 0.8f), {{1920, 1080}, 1.5f}, {{3360, 1440}, 2.0f}}) {
        Resize(screen);
        EXPECT_TRUE(Spans(ScreenEdges("Corner"), {screen.x - 150 * zoom, 50 * zoom, screen.x - 50 * zoom, 150 * zoom}));
        EXPECT_TRUE(
            Spans(ScreenEdges("Bar/Half"), {screen.x / 2, screen.y - 60 * zoom, screen.x - 20 * zoom, screen.y}));
    }
}

TEST_F(LayoutTest, AnObjectMovedByHandStaysAnchoredWhereItWasPut) {
    Build(R"("Coin": {"components": {"RectTransform": {"anchor": "Right", "size": 20}}})");
    At("Coin").SetLocalPosition({600, 50, 0});
    // The right anchor lies 640 from the middle of a 1280 wide screen, so 600 becomes -40.
    EXPECT_EQ(Get<RectTransform>("Coin").AnchoredPosition(), Vec2(-40, 50));

    RunFrames();
    Resize({1680, 720});
    EXPECT_TRUE(Spans(ScreenEdges("Coin"), {1630, 400, 1650, 420}));
}

TEST_F(LayoutTest, AGroupClosesGapsAndWrapsItselfAroundItsChildren) {
    Build(R"("Grid": {"components": {"RectTransform": {"anchor": "TopLeft", "pivot": [0, 1]},
                "LayoutGroup": {"direction": "Grid", "columns": 2, "spacing": 10, "padding": 5, "align": "TopLeft",
                                "resize": "Both"}},
             "children": {"A": {"components": {"RectTransform": {"size": [100, 40]}}},
                          "B": {"components": {"RectTransform": {"size": [50, 20], "pivot": [0, 0]}}},
                          "C": {"components": {"RectTransform": {"size": [30, 30]}}}}})");
    // Width is 5 + 100 + 10 + 50 + 5 = 170 and height 5 + 40 + 10 + 30 + 5 = 90, measured down
    // from 720.
    EXPECT_TRUE(Spans(ScreenEdges("Grid"), {0, 630, 170, 720}));
    EXPECT_TRUE(Spans(ScreenEdges("Grid/B"), {115, 695, 165, 715}));
    EXPECT_TRUE(Spans(ScreenEdges("Grid/C"), {5, 635, 35, 665}));

    At("Grid/A").SetActive(false);
    // B and C now share one row: 5 + 50 + 10 + 30 + 5 = 100 wide, 5 + 30 + 5 = 40 high.
    EXPECT_TRUE(Spans(ScreenEdges("Grid"), {0, 680, 100, 720}));
    EXPECT_TRUE(Spans(ScreenEdges("Grid/C"), {65, 685, 95, 715}));
}

TEST_F(LayoutTest, ABubbleGrowsWithItsText) {
    Build(R"("Bubble": {"components": {"RectTransform": {}, "LayoutGroup": {"padding": 20, "resize": "Both"}},
             "children": {"Line": {"components": {"RectTransform": {}, "Text": {"text": "Hi", "resize": "Both"}}}}})");
    Text& text = Get<Text>("Bubble/Line");
    const float before = text.PreferredWidth();
    text.SetText("Mop that floor!");
    RunFrames();
    EXPECT_GT(text.PreferredWidth(), 3 * before);
    // The 40 is the padding of 20 on both sides.
    EXPECT_NEAR(Get<RectTransform>("Bubble").Size().x, text.PreferredWidth() + 40, 0.01f);
}

}  // namespace
}  // namespace engine::test
