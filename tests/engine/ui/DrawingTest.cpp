#include "UiTest.h"
#include "engine/animation/playback/AnimatedNumber.h"
#include "engine/render/renderers/Renderer.h"
#include "engine/render/texture/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/draw/CanvasGeometry.h"
#include "support/AllocationCounter.h"
#include "support/render/PictureTest.h"

namespace engine::test {
namespace {

/// The canvas is 64 units square, one to a pixel.
class DrawingTest : public PictureTest {
protected:
    SceneObject& Show(std::string_view components, std::string_view children = "") {
        if (_shown) _shown->SetActive(false);
        _shown = Spawn(fmt::format(R"({{"components": {{"Canvas": {{"size": 64}}, {}}}, "children": {{{}}}}})",
                                   components, children));
        return *_shown;
    }

    /// 8 pixels square: red below and green above, in a blue frame of 2.
    void WriteFramedSprite() {
        Bitmap picture(8, 8);
        picture.Fill(Color::Blue);
        for (int y = 2; y < 6; ++y) {
            for (int x = 2; x < 6; ++x) picture.SetPixel(x, y, y < 4 ? Color::Red : Color::Green);
        }
        WritePicture("framed", picture);
    }

    void WritePicture(std::string_view name, const Bitmap& picture) {
        picture.SavePng(_folder.Path() / fmt::format("{}.png", name));
        Assets::AddRoot(_folder.Path());
    }

    static Color Pixel(int x, int y) { return Rendering::Screenshot().Pixel(x, y); }
    static int LitPixels() { return CountDifferences(Rendering::Screenshot(), Bitmap(ScreenSide, ScreenSide), 0.5f); }

private:
    TemporaryFolder _folder;
    Ref<SceneObject> _shown;
};

TEST_F(DrawingTest, AShapeHasRoundCornersABorderAndFadesWithItsGroup) {
    SceneObject& shape = Show(R"("CanvasGroup": {},
        "Image": {"color": "#ff0000", "radius": 99, "border": {"color": "#00ff00", "width": 6}})");
    EXPECT_TRUE(Shows(Pixel(32, 32), Color::Red));
    EXPECT_TRUE(Shows(Pixel(3, 32), Color::Green));
    EXPECT_TRUE(Shows(Pixel(5, 5), Color::Black));

    shape.GetComponent<CanvasGroup>()->SetAlpha(0.5f);
    EXPECT_TRUE(Shows(Pixel(32, 32), Color::Red * 0.5f));
}

// A canvas is gone over only when something on it may have changed: each way of changing one of its objects that
// tells the canvas nothing still shows in the next picture.
TEST_F(DrawingTest, EveryChangeToAnObjectOnACanvasShows) {
    const auto move = [](SceneObject& dot) { dot.SetLocalPosition({16, 0, 0}); };
    const auto writeQuietly = [](SceneObject& dot) { dot.SetLocalPoseQuietly({{16, 0, 0}, IdentityRotation}); };
    const auto shrink = [](SceneObject& dot) { dot.SetLocalScale(Vec3(0)); };
    const auto hide = [](SceneObject& dot) { dot.SetActive(false); };
    const auto fade = [](SceneObject& dot) { dot.GetComponent<CanvasGroup>()->SetAlpha(0.5f); };
    const auto fadeByClip = [](SceneObject& dot) { AnimatedNumber::Find(dot, "CanvasGroup.alpha")->set(0.5f); };
    const auto emptyByClip = [](SceneObject& dot) { AnimatedNumber::Find(dot, "Image.fillAmount")->set(0); };
    const struct {
        const char* change;
        void (*make)(SceneObject&);
        Color left, right;
    } cases[] = {
        {"moved", move, Color::Black, Color::Red},
        {"written as a bone is", writeQuietly, Color::Black, Color::Red},
        {"scaled to nothing", shrink, Color::Black, Color::Black},
        {"switched off", hide, Color::Black, Color::Black},
        {"faded", fade, Color::Red * 0.5f, Color::Black},
        {"faded by a clip", fadeByClip, Color::Red * 0.5f, Color::Black},
        {"emptied by a clip", emptyByClip, Color::Black, Color::Black},
    };
    for (const auto& [change, make, left, right] : cases) {
        SceneObject& root = Show(R"("CanvasGroup": {})", R"("Dot": {"components": {
            "RectTransform": {"position": [-16, 0], "size": 16}, "CanvasGroup": {}, "Image": {"color": "#ff0000"}}})");
        EXPECT_TRUE(Shows(Pixel(16, 32), Color::Red)) << change;
        RunFrames();
        make(*root.Find("Dot"));
        EXPECT_TRUE(Shows(Pixel(16, 32), left)) << change;
        EXPECT_TRUE(Shows(Pixel(48, 32), right)) << change;
    }
}

TEST_F(DrawingTest, FillsStartWhereTheySay) {
    // Top right, bottom right, bottom left, top left.
    const std::pair<std::string_view, std::string_view> cases[] = {{R"("Left", "fillAmount": 0.5)", "0011"},
                                                                   {R"("Top", "fillAmount": 0.5)", "1001"},
                                                                   {R"("Radial", "fillAmount": 0.25)", "1000"},
                                                                   {R"("Radial", "fillAmount": 0.75)", "1110"}};
    for (const auto& [fill, expected] : cases) {
        Show(fmt::format(R"("Image": {{"fillOrigin": {}}})", fill));
        std::string lit;
        for (const Vec2i& at : {Vec2i(48, 48), {48, 16}, {16, 16}, {16, 48}})
            lit += Pixel(at.x, at.y).r > 0.5f ? '1' : '0';
        EXPECT_EQ(lit, expected) << fill;
    }
}

TEST_F(DrawingTest, ASpriteIsUprightAndItsSlicesDoNotStretch) {
    WriteFramedSprite();
    Show(R"("Image": {"sprite": "framed"})");
    EXPECT_TRUE(Shows(Pixel(32, 42), Color::Green));
    EXPECT_TRUE(Shows(Pixel(32, 22), Color::Red));
    EXPECT_TRUE(Shows(Pixel(10, 42), Color::Blue));

    Show(R"("Image": {"sprite": "framed", "slices": 2})");
    EXPECT_TRUE(Shows(Pixel(10, 50), Color::Green));
}

TEST_F(DrawingTest, ASpritesPixelsAreHeldNeitherByItNorByTheAtlasOnceDrawnAlsoAfterTheAtlasGrows) {
    WriteFramedSprite();
    Show(R"("Image": {"sprite": "framed"})");
    EXPECT_TRUE(Shows(Pixel(32, 22), Color::Red));
    const Asset<Texture>& atlas = GetSystem<CanvasSystem>().Atlases().SpriteTexture();
    const int height = atlas->Height();
    EXPECT_FALSE(atlas->HoldsPixels());
    EXPECT_FALSE(Assets::Load<Sprite>("framed")->GetTexture()->HoldsPixels());

    // Taller than the atlas was: it grows, and what it held is drawn again from the files.
    Bitmap tall(4, 2 * height);
    tall.Fill(Color::Yellow);
    WritePicture("tall", tall);
    Show(R"("Image": {"sprite": "tall"})");
    EXPECT_TRUE(Shows(Pixel(32, 32), Color::Yellow));
    EXPECT_GT(atlas->Height(), height);
    Show(R"("Image": {"sprite": "framed"})");
    EXPECT_TRUE(Shows(Pixel(32, 42), Color::Green));
    EXPECT_TRUE(Shows(Pixel(32, 22), Color::Red));
    EXPECT_TRUE(Shows(Pixel(10, 42), Color::Blue));
    EXPECT_FALSE(atlas->HoldsPixels());
}

TEST_F(DrawingTest, AMaskCutsItsChildrenOnly) {
    Show(R"("CanvasGroup": {})",
         R"("Mask": {"rotation": [0, 0, 45], "components": {"RectTransform": {"size": 32}, "RectMask": {}},
                     "children": {"Big": {"components": {"RectTransform": {"size": 200}, "Image": {}}}}},
            "Dot": {"components": {"RectTransform": {"anchor": "BottomLeft", "size": 8}, "Image": {}}})");
    EXPECT_TRUE(Shows(Pixel(32, 51), Color::White));
    EXPECT_TRUE(Shows(Pixel(46, 46), Color::Black));
    EXPECT_TRUE(Shows(Pixel(1, 1), Color::White));
}

TEST_F(DrawingTest, TextIsTypedOutInPlaceAndStaysSharpWhenHuge) {
    Text& text =
        *Show(R"("Text": {"text": "Ж<color=#ff0000>Ж</color>", "size": 28, "wrap": false})").GetComponent<Text>();
    const int both = LitPixels();
    text.SetVisibleCharacters(1);
    EXPECT_NEAR(LitPixels(), both / 2, both / 10);

    text.SetText("I");
    text.SetSize(250);
    const Bitmap picture = Rendering::Screenshot();
    int soft = 0;
    for (int x = 0; x < ScreenSide; ++x) soft += Abs(picture.Pixel(x, 32).r - 0.5f) < 0.45f;
    EXPECT_TRUE(Shows(picture.Pixel(32, 32), Color::White));
    EXPECT_TRUE(Shows(picture.Pixel(1, 32), Color::Black));
    EXPECT_LE(soft, 2);
}

// Half typed, each line's shown part keeps the line's alignment: a centred text grows from the middle and a text to
// the left from its left edge, and only its lines' breaks stay as they will be.
TEST_F(DrawingTest, TheShownPartOfATypedLineKeepsItsAlignment) {
    const auto litColumns = [] {
        const Bitmap picture = Rendering::Screenshot();
        std::pair<int, int> span{ScreenSide, -1};
        for (int x = 0; x < ScreenSide; ++x) {
            for (int y = 0; y < ScreenSide; ++y) {
                if (picture.Pixel(x, y).r > 0.5f) span = {Min(span.first, x), Max(span.second, x)};
            }
        }
        return span;
    };
    for (const std::string_view align : {"Center", "Left"}) {
        Text& text =
            *Show(fmt::format(R"("Text": {{"text": "ЖЖЖЖ\nЖЖ", "size": 12, "wrap": false, "align": "{}"}})", align))
                 .GetComponent<Text>();
        const auto [left, right] = litColumns();
        text.SetVisibleCharacters(2);
        const auto [typedLeft, typedRight] = litColumns();
        ASSERT_GE(typedRight, typedLeft) << align;
        if (align == "Center") {
            EXPECT_NEAR(typedLeft + typedRight, left + right, 2) << "it stands in the middle";
            EXPECT_NEAR(typedRight - typedLeft, (right - left) / 2, 3);
        } else {
            EXPECT_EQ(typedLeft, left);
        }
    }
}

// A shape laid over a letter has to be drawn after it, and a shape beside the letter may join the shape beneath.
TEST_F(DrawingTest, AScreenCanvasDrawsItsKindsApartAndWhatOverlapsInItsOrder) {
    Rendering::Screenshot();
    const int without = Rendering::Stats().draws;
    Show(R"("Image": {"color": "#000000"})",
         R"("Letter": {"components": {"Text": {"text": "I", "size": 250}}},
            "Corner": {"components": {"RectTransform": {"anchor": "BottomLeft", "size": 6}, "Image": {"color": "#00ff00"}}},
            "Cover": {"components": {"RectTransform": {"size": 8}, "Image": {"color": "#ff0000"}}})");
    EXPECT_TRUE(Shows(Pixel(32, 32), Color::Red));
    EXPECT_TRUE(Shows(Pixel(32, 44), Color::White));
    EXPECT_TRUE(Shows(Pixel(1, 1), Color::Green));
    EXPECT_EQ(Rendering::Stats().draws, without + 3);
}

// Apart, its letter still shows over its shape; small in the view, its extra draws would cost more than they save.
TEST_F(DrawingTest, AWorldCanvasDrawsItsKindsApartOnlyWhereItCoversMuchOfTheView) {
    Rendering::Screenshot();
    const int without = Rendering::Stats().draws;
    SceneObject& sign = Spawn(R"({"prefab": "ui/world", "scale": 0.012,
        "components": {"Image": {"color": "#00ff00"}, "Text": {"text": "I", "size": 150}}})");
    EXPECT_TRUE(Shows(At({0, 0, 0}), Color::White));
    EXPECT_TRUE(Shows(At({1.5f, 0, 0}), Color::Green));
    EXPECT_EQ(Rendering::Stats().draws, without + 2);

    sign.SetLocalScale(Vec3(0.0025f));
    EXPECT_TRUE(Shows(At({0.4f, 0, 0}), Color::Green));
    EXPECT_EQ(Rendering::Stats().draws, without + 1);
}

// Signs one after the other in the order are drawn together, and still the nearer over the farther; whatever comes
// between them in the order keeps its place.
TEST_F(DrawingTest, WorldCanvasesThatFollowEachOtherInTheOrderShareADrawAndKeepTheirOrder) {
    Rendering::Screenshot();
    const int without = Rendering::Stats().draws;
    Spawn(R"({"prefab": "ui/world", "position": [0, 0, 1], "components": {"Image": {"color": "#00ff00"}}})");
    Spawn(R"({"prefab": "ui/world", "position": [0.5, 0, 0], "components": {"Image": {"color": "#ff0000"}}})");
    EXPECT_TRUE(Shows(At({-0.25f, 0, 1}), Color::Green));
    EXPECT_TRUE(Shows(At({0.25f, 0, 0}), Color::Red)) << "the nearer over the farther";
    EXPECT_TRUE(Shows(At({0.75f, 0, 0}), Color::Red));
    EXPECT_EQ(Rendering::Stats().draws, without + 1);

    Spawn(R"({"position": [0, 0, 0.5], "scale": 0.5, "components": {"MeshRenderer": {"mesh": "primitives#quad",
        "material": {"base": "materials/unlit_alpha", "properties": {"_BaseColor": "#0000ff", "_Cull": "Off"}}}}})");
    EXPECT_TRUE(Shows(At({-0.1f, 0, 0.5f}), Color::Blue)) << "over the farther sign";
    EXPECT_TRUE(Shows(At({0.1f, 0, 0}), Color::Red)) << "and under the nearer";
    EXPECT_EQ(Rendering::Stats().draws, without + 3);
}

TEST(CanvasGeometryTest, KindsKeepTheOrderOfWhatOverlaps) {
    const Texture first(Bitmap(1, 1), Sampling{}), second(Bitmap(1, 1), Sampling{});
    struct Quad {
        Rect rect;
        PaintKind kind;
        const Texture* texture = nullptr;
    };
    struct Case {
        const char* name;
        std::vector<Quad> quads;
        std::vector<std::vector<int>> batches;  // The quads of each, in the order drawn.
    };
    using enum PaintKind;
    const Case cases[] = {
        {"a quad joins the first batch of its kind after all that it overlaps",
         {{{0, 0, 10, 10}, Shape}, {{5, 5, 10, 10}, Glyph}, {{30, 30, 5, 5}, Shape}, {{12, 12, 4, 4}, Shape}},
         {{0, 2}, {1}, {3}}},
        {"boxes that touch overlap",
         {{{0, 0, 10, 10}, Shape}, {{10, 0, 5, 5}, Glyph}, {{15, 0, 5, 5}, Shape}},
         {{0}, {1}, {2}}},
        {"a texture of its own starts a batch",
         {{{0, 0, 5, 5}, Texture, &first},
          {{10, 10, 5, 5}, Texture, &second},
          {{20, 20, 5, 5}, Texture, &first},
          {{30, 30, 5, 5}, AtlasSprite}},
         {{0, 2}, {1}, {3}}},
    };
    CanvasGeometry geometry;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        geometry.Clear();
        geometry.SetPlacement(Mat4(1), 1);
        for (const Quad& quad : test.quads) {
            Paint paint{.kind = quad.kind, .start = Color::White, .end = Color::White};
            if (quad.texture) paint.texture = Borrowed(*quad.texture);
            geometry.AddQuad(quad.rect, {}, paint);
        }
        geometry.Finish();
        std::vector<std::vector<int>> batches;
        for (const CanvasGeometry::Batch& batch : geometry.Batches()) {
            std::vector<int>& quads = batches.emplace_back();
            for (int index = batch.firstIndex; index < batch.firstIndex + batch.indexCount; ++index) {
                const int quad = static_cast<int>(geometry.Indices()[index] / 4);
                if (std::ranges::find(quads, quad) == quads.end()) quads.push_back(quad);
            }
            for (const int quad : quads) EXPECT_TRUE(batch.Has(test.quads[quad].kind));
        }
        EXPECT_EQ(batches, test.batches);
    }
}

TEST_F(DrawingTest, TextAndSpritesShowOnACanvasThatHadOnlyShapes) {
    WriteFramedSprite();
    Text& text = *Show(R"("Image": {"color": "#000000"})",
                       R"("Label": {"components": {"Text": {"text": "", "size": 250, "sprites": ["framed"]}}})")
                      .Children()[0]
                      ->GetComponent<Text>();
    EXPECT_EQ(LitPixels(), 0);

    text.SetText("I");
    EXPECT_TRUE(Shows(Pixel(32, 32), Color::White));
    text.SetText("<sprite=0>");
    EXPECT_GT(LitPixels(), 100);
    text.SetText("");
    EXPECT_EQ(LitPixels(), 0);
}

TEST_F(DrawingTest, ARestingOrMovingCanvasAllocatesNothing) {
    SceneObject& root = Show(R"("CanvasGroup": {})", R"("Ok": {"prefab": "ui/button"})");
    Canvas& canvas = *root.GetComponent<Canvas>();
    CommandBuffer commands;
    const auto frame = [&](float x) {
        root.Children()[0]->SetLocalPosition({x, 0, 0});
        commands.Clear();
        canvas.Submit(commands);
        return commands.Commands().size();
    };
    frame(0);

    const AllocationCounter allocations;
    const size_t draws = frame(0) + frame(1) + frame(2);
    EXPECT_EQ(allocations.Count(), 0u);
    EXPECT_EQ(draws, 6u) << "the button's shapes and its label, in each frame";
}

/// A marker over a mess: hidden as the scene loads, first shown in the middle of the evening.
TEST_F(DrawingTest, APreparedCanvasFirstShowsWithoutNewMemory) {
    const auto spawn = [&] {
        return &Spawn(R"({"active": false, "children": {"Sign": {"prefab": "ui/world", "scale": 0.0075,
            "components": {"Image": {"color": "#00ff00"}}, "children": {"Badge": {"active": false, "components": {
            "Image": {"radius": 5, "color": "#00ff00"}, "Text": {"text": "Uh-oh!", "size": 20}}}}}}})");
    };
    // The first ones that ever show make room in the scene's own lists.
    for (int i = 0; i < 3; ++i) spawn()->SetActive(true);
    RunFrames();

    for (const bool prepared : {false, true}) {
        SCOPED_TRACE(prepared ? "prepared" : "not prepared");
        SceneObject& marker = *spawn();
        SceneObject& badge = *marker.Children()[0]->Children()[0];
        Canvas& canvas = *marker.GetComponentInChildren<Canvas>(Inactive::Include);
        if (prepared) canvas.Prepare();
        struct : IDrawSink {
            void Draw(const DrawCall&) override { ++draws; }
            int draws = 0;
        } sink;

        const AllocationCounter allocations;
        marker.SetActive(true);
        badge.SetActive(true);
        canvas.Submit(sink);
        const size_t count = allocations.Count();
        EXPECT_EQ(sink.draws, 1);
        if (prepared) {
            EXPECT_EQ(count, 0u);
        } else {
            EXPECT_GT(count, 0u) << "the room that preparing makes";
        }
        EXPECT_TRUE(Shows(At({1, 0, 0}), Color::Green));
        marker.Destroy();
        RunFrames();
    }
}

/// A badge whose text comes and goes as it meets other badges on the screen: its drawing falls to fewer parts and grows
/// back, and a part may change what it draws.
TEST_F(DrawingTest, APreparedCanvasShowingLessAndMoreAgainAllocatesNothing) {
    CommandBuffer commands;
    // Five frames in which the badge's ring and text come and go, and the draws that they took.
    const auto round = [&](SceneObject& marker) {
        const auto frame = [&](bool ringShown, bool labelShown) {
            marker.Children()[0]->SetActive(ringShown);
            marker.Children()[1]->SetActive(labelShown);
            RunFrames();
            commands.Clear();
            marker.GetComponent<Canvas>()->Submit(commands);
            return commands.Commands().size();
        };
        return frame(true, false) + frame(true, true) + frame(false, true) + frame(false, false) + frame(true, true);
    };
    const auto spawn = [&]() -> SceneObject& {
        SceneObject& marker = Spawn(R"({"prefab": "ui/world", "scale": 0.0075,
            "components": {"Image": {"color": "#00ff00"}}, "children": {
            "Ring": {"components": {"Image": {"radius": 5, "color": "#00ff00"}}},
            "Label": {"components": {"Text": {"text": "Uh-oh!", "size": 20}}}}})");
        marker.GetComponent<Canvas>()->Prepare();
        return marker;
    };
    // The first one that goes through it makes room in the scene's own lists.
    SceneObject& first = spawn();
    round(first);
    first.Destroy();
    RunFrames();
    SceneObject& marker = spawn();

    const AllocationCounter allocations;
    size_t draws = 0;
    for (int i = 0; i < 3; ++i) draws += round(marker);
    EXPECT_EQ(allocations.Count(), 0u);
    EXPECT_EQ(draws, 15u) << "one draw for the whole badge, whatever it shows";
    EXPECT_TRUE(Shows(At({1, 0, 0}), Color::Green));
}

TEST_F(DrawingTest, AWorldCanvasStandsAmongTheOtherThings) {
    WriteContent("blue.json", R"({"shader": "shaders/unlit", "properties": {"_BaseColor": "#0000ff"}})");
    Spawn(R"({"position": [-1, 0, -1], "components": {"MeshRenderer": {"mesh": "primitives#quad",
              "material": "blue"}}})");
    SceneObject& sign =
        Spawn(R"({"prefab": "ui/world", "scale": 0.0075, "components": {"Image": {"color": "#00ff00"}}})");
    EXPECT_TRUE(Shows(At({1, 0, 0}), Color::Green));
    EXPECT_TRUE(Shows(At({-1, 0, 0}), Color::Blue));
    EXPECT_TRUE(Shows(At({1, 1, 0}), Color::Black));

    sign.SetPosition({0, 1, 0});
    EXPECT_TRUE(Shows(At({1, 1, 0}), Color::Green));
}

// A marker's badge is switched on as the markers are placed, after the frame's scripts and just before drawing: the
// sign stands out of sight, and only the badge reaches into it.
TEST_F(DrawingTest, WhatAWorldCanvasShowsJustBeforeTheCullingIsCulledAsItIs) {
    SceneObject& sign = Spawn(R"({"prefab": "ui/world", "position": [10, 0, 0], "scale": 0.0075,
        "components": {"Image": {"color": "#0000ff"}}, "children": {"Badge": {"active": false, "components": {
        "RectTransform": {"position": [-1200, 0], "size": 100}, "Image": {"color": "#00ff00"}}}}})");
    RunFrames();
    SceneObject& badge = *sign.Children()[0];
    FrameLoop::Insert(Phase::BeginRender, "Markers", &badge, [&] { badge.SetActive(true); });
    RunFrames();
    EXPECT_TRUE(Shows(At({1, 0, 0}), Color::Green));
}

// A sign that the camera does not see keeps its mesh as it changes, but the culling still finds the box that it would
// draw: a badge moved and coloured on it while it stands out of sight, which now reaches into the view, shows.
TEST_F(DrawingTest, ASignOutOfSightThatChangesIsCulledAndDrawnAsItIsNow) {
    SceneObject& sign = Spawn(R"({"prefab": "ui/world", "position": [10, 0, 0], "scale": 0.0075,
        "components": {"Image": {"color": "#0000ff"}}, "children": {"Badge": {"components": {
        "RectTransform": {"position": [-600, 0], "size": 100}, "Image": {"color": "#ff0000"}}}}})");
    EXPECT_TRUE(Shows(At({1, 0, 0}), Color::Black));
    RunFrames();

    SceneObject& badge = *sign.Children()[0];
    badge.SetLocalPosition({-1200, 0, 0});
    badge.GetComponent<Image>()->SetColor(Color::Green);
    RunFrames();
    EXPECT_TRUE(Shows(At({1, 0, 0}), Color::Green));
    badge.SetLocalPosition({-600, 0, 0});
    EXPECT_TRUE(Shows(At({1, 0, 0}), Color::Black));
}

// The box found for a sign out of sight, with no mesh made, is the one that its mesh has once it is seen, to the bit:
// also where a mask cuts a running text and a fill cuts a bar, on a sign that leans.
TEST_F(DrawingTest, TheBoxOfASignOutOfSightIsTheOneItsMeshHas) {
    SceneObject& sign = Spawn(R"({"prefab": "ui/world", "position": [10, 0, 0], "rotation": [-25, 170, 5],
        "scale": 0.0075, "components": {"Canvas": {"size": [176, 80]}}, "children": {
        "Name": {"components": {"RectTransform": {"position": [0, 20], "size": [148, 24]}, "RectMask": {}}, "children": {
            "Text": {"components": {"RectTransform": {"size": [200, 24]}, "Text": {"text": "A SONG", "size": 20}}}}},
        "Bar": {"components": {"RectTransform": {"position": [0, -20], "size": [160, 7]},
            "Image": {"color": "#ffffff", "radius": 3, "fillOrigin": "Radial", "fillAmount": 0.3}}}}})");
    RunFrames();
    Canvas& canvas = *sign.GetComponent<Canvas>();
    ASSERT_FALSE(sign.GetComponent<Renderer>()->IsVisible());
    for (const float along : {37.3f, -81.9f}) {
        sign.SetPosition({10, 0, 0});
        RunFrames();
        sign.Find("Name/Text")->SetLocalPosition({along, 0, 0});
        sign.Find("Bar")->GetComponent<Image>()->SetFillAmount(0.3f + along / 1000);
        RunFrames();
        const Bounds measured = canvas.DrawnBounds();
        sign.SetPosition({0, 0, 0});
        RunFrames(2);
        ASSERT_TRUE(sign.GetComponent<Renderer>()->IsVisible());
        const Bounds meshed = canvas.DrawnBounds();
        EXPECT_EQ(measured.center, meshed.center);
        EXPECT_EQ(measured.extents, meshed.extents);
    }
}

TEST_F(DrawingTest, ACanvasOnTopShowsThroughWhatIsFarButCanBeHiddenByWhatIsNearTheEye) {
    WriteContent("blue.json", R"({"shader": "shaders/unlit", "properties": {"_BaseColor": "#0000ff"}})");
    WriteContent("red.json", R"({"shader": "shaders/unlit", "properties": {"_BaseColor": "#ff0000"}})");
    // The eye is 5 m behind the sign: a hand 0.4 m before it on the left, a wall 0.5 m before the sign on the right.
    Spawn(R"({"position": [-1, 0, -4.6], "components": {"MeshRenderer": {"mesh": "primitives#quad",
              "material": "blue"}}})");
    Spawn(R"({"position": [1, 0, -0.5], "components": {"MeshRenderer": {"mesh": "primitives#quad",
              "material": "red"}}})");
    struct Case {
        const char* canvas;
        Color nearEye;
    };
    for (const Case& test :
         {Case{R"("onTop": true)", Color::Green}, Case{R"("onTop": true, "hiddenWithin": 0.6)", Color::Blue},
          Case{R"("onTop": true, "hiddenWithin": 0.3)", Color::Green}}) {
        SCOPED_TRACE(test.canvas);
        Ref<SceneObject> sign = Spawn(fmt::format(
            R"({{"prefab": "ui/world", "scale": 0.0075, "components": {{"Canvas": {{{}}}, "Image": {{"color": "#00ff00"}}}}}})",
            test.canvas));
        RunFrames();
        EXPECT_TRUE(Shows(At({-1, 0, 0}), test.nearEye));
        EXPECT_TRUE(Shows(At({1, 0, 0}), Color::Green));
        sign->Destroy();
        RunFrames();
    }
}

}  // namespace
}  // namespace engine::test
