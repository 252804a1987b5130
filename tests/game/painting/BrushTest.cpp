/*
 * Paints stains and plates with a brush and checks the picture, the paint textures, the stroke
 * events and whether the painting pass is active. Most tests go through Draw on a stain's
 * container, one dab a frame, and let idle frames pass to end the stroke or to have it measured.
 * WashableTest instead sets the brush material by hand and brackets a frame with BeginPainting and
 * EndCurrentPainting. The last test drives a separate example brush by moving the hand that it
 * follows.
 */
#include "PaintingTest.h"
#include "engine/render/gl/Program.h"
#include "engine/render/material/ShaderVariantCollection.h"
#include "game/painting/surfaces/SimpleWorldspacePaintable.h"

namespace fernwick::test {
namespace {

using BrushTest = PaintingTest;

bool IsPassActive() { return Rendering::FindPass("PaintingPass")->IsActive(); }

TEST_F(BrushTest, WipesAlongItsPathButNotAcrossAJump) {
    const Stain& stain = SpawnStain();
    EXPECT_GT(Dirt({-0.4f, 0.6f, 0}), 0.9f);
    // The brush joins points up to 0.7 m apart. The first two are 0.6 m apart and leave a
    // continuous path, while the third is 1.2 m from the second and starts afresh.
    Dab(stain, {-0.7f, 0.6f, 0});
    Dab(stain, {-0.1f, 0.6f, 0});
    Dab(stain, {-0.1f, -0.6f, 0});

    for (Vec3 wiped : {Vec3(-0.7f, 0.6f, 0), Vec3(-0.4f, 0.6f, 0), Vec3(-0.1f, -0.6f, 0)})
        EXPECT_LT(Dirt(wiped), 0.05f);
    for (Vec3 left : {Vec3(-0.1f, 0, 0), Vec3(0.5f, 0.6f, 0), Vec3(-0.7f, -0.6f, 0)}) EXPECT_GT(Dirt(left), 0.9f);
}

TEST_F(BrushTest, AStrokeIsTheSameHoweverManyPointsFallInAFrame) {
    const Stain& slow = SpawnStain();
    const Stain& fast = SpawnStain();
    // Each leg of the path is 0.7 m long, right at the limit of the fixture's brush, so this one
    // gets a limit of 1 to join them all.
    brush = Spawn(R"({"components": {"SimpleWorldspacePainter": {"paintMaterial": "materials/painting/wipe",
        "brushSize": 0.3, "brushSegmentLengthLimit": 1}}})")
                .GetComponent<SimpleWorldspacePainter>();
    const Vec3 points[] = {{-0.7f, -0.7f, 0}, {-0.7f, 0, 0}, {0, 0, 0}, {0, 0.7f, 0}};
    // All four points are queued before a single frame runs; the other stain gets one point a
    // frame.
    for (Vec3 point : points) brush->Draw(*slow.container, point);
    RunFrames(30);
    for (Vec3 point : points) Dab(fast, point);
    RunFrames(30);

    const RenderTexture& paint = *layers->SharedRenderTexture();
    // Two empty layers would also be equal, so the stroke must first be shown to have left paint.
    EXPECT_GT(PaintIn(slow.Layer()), 0.1f);
    EXPECT_EQ(CountDifferences(paint.Read(slow.Layer()), paint.Read(fast.Layer())), 0);
}

TEST_F(BrushTest, AStrokeEndsAfterTwoIdleFramesOrOnAnotherContainer) {
    const Stain& first = SpawnStain();
    const Stain& second = SpawnStain();
    std::string events;
    brush->OnStartPaint.Add([&] { events += "("; });
    brush->OnUpdatePaint.Add([&] { events += "."; });
    brush->OnEndPaint.Add([&] { events += ")"; });

    Dab(first, {});
    Dab(first, {});
    // Moving to the second container closes the first stroke before the new one opens, hence the
    // ")(" in the middle of the events.
    Dab(second, {});
    EXPECT_EQ(events, "(..)(.");
    EXPECT_FALSE(first.paintable->IsActive());
    EXPECT_TRUE(second.paintable->IsActive() && IsPassActive());

    // No Draw is called in these two frames, which is what ends the stroke.
    RunFrames(2);
    EXPECT_EQ(events, "(..)(.)");
    EXPECT_FALSE(second.paintable->IsActive() || IsPassActive());
}

TEST_F(BrushTest, PaintsOnlyItsCategoryAndInItsDirtyColourOnAMarkedContainer) {
    const Stain& stain = SpawnStain();
    // The stain does not match this category, so even a dab that covers all of it must not make it
    // take a layer.
    brush->SetCategory(PaintableCategory::Graffity);
    Wipe(stain, 1);
    EXPECT_EQ(stain.Layer(), -1);

    brush->SetCategory(PaintableCategory::Dirt);
    brush->SetDirtyColor({0.5f, 0, 0, 1});
    stain.container->SetDirty(true);
    Wipe(stain, 1);
    // Dirty paint shows in the layer but is not counted as progress, although the dab covered the
    // whole stain.
    EXPECT_TRUE(Shows(layers->SharedRenderTexture()->Read(stain.Layer()).Pixel(9, 9), {0.5f, 0, 0, 1}));
    EXPECT_EQ(stain.detector->Progress(), 0);
}

TEST_F(BrushTest, LosingTheToolOrTheStainEndsTheStroke) {
    const Stain& stain = SpawnStain();
    int ends = 0;
    brush->OnEndPaint.Add([&] { ++ends; });

    Dab(stain, {});
    brush->Owner().SetActive(false);
    // The end is reported within SetActive itself: no frame has run since.
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(stain.paintable->IsActive() || IsPassActive());

    brush->Owner().SetActive(true);
    Dab(stain, {});
    // The stroke is still open here, so the brush has to cope with a target that vanishes under
    // it.
    stain.container->Owner().Destroy();
    RunFrames();
    EXPECT_FALSE(IsPassActive());
    RunFrames(3);
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(PaintIn(0), 0);
}

TEST_F(BrushTest, AFinishedStainIsLeftAloneAndOnlyTheDebugLogHearsOfIt) {
    const Stain& stain = SpawnStain();
    Wipe(stain, 1);
    ASSERT_TRUE(stain.container->IsPainted());
    // Lets the wiping stroke end first, so that none of its events reach the counters added below.
    RunFrames(3);
    int events = 0;
    brush->OnStartPaint.Add([&] { ++events; });
    brush->OnUpdatePaint.Add([&] { ++events; });
    std::vector<LogLevel> lines;
    const LogListener listener([&](LogLevel level, std::string_view message) {
        if (message == "DRAW ON PAINTED RETURN") lines.push_back(level);
    });

    // Each refused Draw writes one line, so three dabs give three Debug entries and no event.
    for (int step = 0; step < 3; ++step) Dab(stain, {});
    EXPECT_EQ(events, 0);
    EXPECT_FALSE(IsPassActive());
    EXPECT_EQ(lines, std::vector<LogLevel>(3, LogLevel::Debug));
}

// A plate that has its own 32 by 32 paint texture instead of a layer in the shared array. Its mask
// is set in every column, so the whole plate counts towards progress.
class WashableTest : public PaintingTest {
protected:
    WashableTest() {
        plate = Spawn(R"({"scale": 2, "components": {
            "MeshRenderer": {"mesh": "primitives#quad", "material": {"base": "materials/painting/stain",
                "properties": {"_LightInfluence": 0, "_Cull": "Off"}}},
            "SimpleWorldspacePaintable": {"resolution": 32, "defaultColor": "#00000000", "isTextureReadable": true}}})")
                    .GetComponent<SimpleWorldspacePaintable>();
        plate->SetCompareTexture(MaskOfColumns(32, 32));
    }

    // Paints one round dab without Draw. The previous position equals the current one, so no
    // segment is drawn between them, and the 12 frames after the end leave time for the
    // measurement. Pass the current brush's own base material, because that is the one
    // BeginPainting is given.
    void Stamp(Material& material, Vec3 point, float size) {
        material.SetVector("_BrushWorldPos", {point, 0});
        material.SetVector("_BrushWorldPosPrev", {point, 0});
        material.SetFloat("_BrushSize", size);
        material.SetFloat("_BrushHardness", 1);
        material.SetFloat("_BrushOpacity", 1);
        brush->BeginPainting(*plate, brush->BaseMaterial());
        RunFrames();
        brush->EndCurrentPainting(*plate);
        RunFrames(12);
    }

    Ref<SimpleWorldspacePaintable> plate;
};

TEST_F(WashableTest, IsMeasuredAfterAStrokeFadesWhenClearedAndResets) {
    // Progress is -1 until a first measurement has come back.
    EXPECT_EQ(plate->Progress(), -1);
    // The size acts as a radius: -101 + 101.02 puts the edge at x = 0.02, just past the middle of
    // a plate that spans -1 to 1.
    Stamp(*brush->BaseMaterial(), {-101, 0, 0}, 101.02f);
    EXPECT_NEAR(plate->Progress(), 0.5f, 0.04f);
    EXPECT_LT(Dirt({-0.5f, 0, 0}), 0.05f);
    EXPECT_GT(Dirt({0.5f, 0, 0}), 0.9f);

    int cleared = 0;
    plate->OnCleared.Add([&] { ++cleared; });
    // A second call during the fade must not raise OnCleared twice. The fade ends between 0.2 and
    // 0.4 seconds after the call.
    plate->ClearTexture();
    plate->ClearTexture();
    RunSeconds(0.2f);
    EXPECT_EQ(cleared, 0);
    RunSeconds(0.2f);
    EXPECT_EQ(cleared, 1);
    EXPECT_LT(Dirt({0.5f, 0, 0}), 0.05f);

    plate->ResetTexture();
    RunFrames(12);
    EXPECT_EQ(plate->Progress(), 0);
    EXPECT_GT(Dirt({-0.5f, 0, 0}), 0.9f);
}

TEST_F(WashableTest, ACoatCoversOnlyWhereTheOldPaintIsWithinTheBounds) {
    Stamp(*brush->BaseMaterial(), {}, 0.4f);
    brush = SpawnBrush("materials/painting/coat");
    brush->BaseMaterial()->SetColor("_BrushColor", {0, 0, 1, 1});
    brush->BaseMaterial()->SetFloat("_GreaterThan", 0.5f);
    // This dab is larger than the plate, so only the bound on the old paint can keep the coat
    // inside the 0.4 m circle wiped before.
    Stamp(*brush->BaseMaterial(), {}, 5);

    const Bitmap paint = plate->PaintTexture()->Read();
    EXPECT_TRUE(Shows(paint.Pixel(16, 16), {0, 0, 1, 1}));
    EXPECT_TRUE(Shows(paint.Pixel(2, 2), {0, 0, 0, 0}));
}

// The wipe of a mop or sponge and the coat of a roller or a bruise are compiled behind the splash screen, so that the
// first stroke of either does not hold its frame for the compiler.
TEST_F(WashableTest, TheFirstStrokeOfAWipeOrACoatCompilesNothing) {
    Engine::Current().SetDrawsMainCamera(true);
    Assets::Load<ShaderVariantCollection>("config/shader_variants")->WarmUp();
    const auto compiled = [&] { return gl::DeviceShader::Of(*brush->BaseMaterial()->GetShader()).VariantCount(); };
    const size_t atStart = compiled();

    Stamp(*brush->BaseMaterial(), {}, 0.4f);
    brush = SpawnBrush("materials/painting/coat");
    Stamp(*brush->BaseMaterial(), {}, 0.4f);
    EXPECT_EQ(compiled(), atStart);
    // Shows that the strokes did paint, since a count that stays the same would also fit a frame
    // that drew nothing.
    EXPECT_GT(plate->Progress(), 0);
}

TEST_F(BrushTest, TheExampleBrushPaintsWhatItPointsAt) {
    const auto surface = Spawn(R"({"position": [7, 0, 0], "components": {"TestSurface": {},
        "MeshRenderer": {"mesh": "primitives#quad", "material": "materials/unlit"},
        "BoxCollider": {"size": [1, 1, 0.01]}}})")
                             .GetComponent<BasePaintable>();
    // The hand is 1 m in front of the surface, within the draw distance of 2, and the brush
    // reaches it through BrushMove.
    SceneObject& rig = Spawn(R"({"children": {"Hand": {"position": [7, 0, -1]}, "Brush": {"components": {
        "RigidBody": {"kinematic": true}, "BrushMove": {"target": "../Hand"},
        "TestBrush": {"paintMaterial": "materials/painting/coat", "targetLayers": "Default", "drawDistance": 2,
                      "color": "#ff0000", "brushSize": 0.2}}}}})");
    RunFrames(6);
    const Bitmap paint = surface->PaintTexture()->Read();
    EXPECT_TRUE(Shows(paint.Pixel(512, 512), {1, 0, 0, 1}));
    EXPECT_TRUE(Shows(paint.Pixel(100, 100), {1, 1, 1, 0}));

    // The surface spans x = 6.5 to 7.5, so from x = 0 the brush points at nothing and its stroke
    // must end.
    rig.Find("Hand")->SetPosition({0, 0, -1});
    RunFrames(6);
    EXPECT_FALSE(IsPassActive());
}

}  // namespace
}  // namespace fernwick::test
