#include "../ActorBodyTest.h"
#include "engine/jobs/Jobs.h"
#include "engine/render/mesh/Skin.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/renderers/Renderer.h"
#include "engine/render/renderers/SkinnedMeshRenderer.h"
#include "game/actors/bruises/BruisesModule.h"
#include "game/actors/paint/ActorPaintable.h"
#include "game/actors/paint/ActorPaintableContainerModule.h"
#include "game/actors/paint/ActorPainter.h"
#include "game/actors/paint/ActorTextureComparer.h"
#include "game/painting/core/BrushedTriangles.h"
#include "support/AllocationCounter.h"
#include "support/render/PictureTest.h"

namespace fernwick {
namespace {

Asset<Texture> Picture(int width, int channels, std::vector<uint8_t> bytes) {
    Bitmap bitmap(width, static_cast<int>(bytes.size()) / (width * channels), channels);
    bitmap.bytes = std::move(bytes);
    return std::make_shared<Texture>(std::move(bitmap), Sampling{.mipmaps = false});
}

class ActorPaintTest : public ActorBodyTest {
protected:
    static float Measure(ActorTextureComparer& comparer) {
        comparer.RequestUpdate();
        for (int frame = 0; frame < 20; ++frame) {
            comparer.Update();
            RunFrames();
        }
        return comparer.Similarity();
    }

    /// A guest of a white quad facing the camera 2 m ahead, which bruises in spots of 3 to 4 cm.
    Actor& NewPainted(float x, std::string_view count = "[3, 6]") {
        Actor& actor =
            NewActor(fmt::format(R"("ActorPaintableContainerModule": {{"paintables": ["Skin:ActorPaintable"]}},
                "ActorPainter": {{"paintMaterial": "materials/painting/coat", "category": "Bruises",
                                  "brushHardness": 1}},
                "BruisesModule": {{"bruisesBrush": ".:ActorPainter", "bruisesData": {{"type": "BruisesData",
                    "colors": ["#800000", "#FF0000"], "size": [0.3, 0.4], "count": {}, "maxOffset": 0.05}}}})",
                                 count),
                     R"({"Skin": {"position": [0, 0, 2], "scale": 2, "components": {
                "MeshRenderer": {"mesh": "primitives#quad", "material": "materials/people/skin"},
                "ActorPaintable": {"category": "Bruises", "resolution": 32, "useComparing": false}}}})");
        actor.Owner().SetPosition({x, 0, 0});
        return actor;
    }

    /// A guest of the club's own model, standing 3 m ahead under the guests' animation, bruised in green spots on
    /// its first detail level's skin.
    Actor& NewBruisedGuest(std::string_view model) {
        return NewActor(
            R"("ActorPaintableContainerModule": {"paintables": ["Body/Mesh_LOD0:ActorPaintable"]},
               "ActorPainter": {"paintMaterial": "materials/painting/coat", "category": "Bruises", "color": "#00FF00"})",
            fmt::format(R"({{"Body": {{"model": "{}", "position": [0, 0, 3],
                     "components": {{"Animator": {{"controller": "controllers/guest"}}}},
                     "children": {{"Mesh_LOD0": {{"components": {{"ActorPaintable": {{
                         "category": "Bruises", "resolution": 128, "useComparing": false}}}}}}}}}}}})",
                        model));
    }

    static Ref<ActorPaintable> Skin(Actor& actor) { return Skin(actor.Owner().Find("Skin")); }
    static Ref<ActorPaintable> Skin(SceneObject* object) { return object->GetComponent<ActorPaintable>(); }

    /// Pixels of the paint that are no longer white.
    static int Marked(ActorPaintable& paintable) {
        const Bitmap paint = paintable.PaintTexture()->Read();
        int marked = 0;
        for (size_t pixel = 0; pixel < paint.bytes.size(); pixel += 4) marked += paint.bytes[pixel + 2] < 128;
        return marked;
    }
};

TEST_F(ActorPaintTest, ComparesOneChannelOfTheTargetAndRefusesAnotherSize) {
    const auto paint = std::make_shared<RenderTexture>(RenderTextureSettings{.width = 2, .height = 2});
    paint->Clear({1, 1, 1, 1});
    const Asset<Texture> black = Picture(2, 1, {0, 0, 0, 0});
    // Four channels, of which only red is read: two of the four pixels are white there.
    const Asset<Texture> halfRed = Picture(2, 4, {255, 0, 0, 0, 255, 0, 0, 0, 0, 255, 255, 255, 0, 255, 255, 255});
    const Asset<Texture> white = Picture(2, 1, {255, 255, 255, 255});

    ActorTextureComparer againstBlack(black, paint, ComparableChannel::SingleChannel, 1);
    ActorTextureComparer againstHalf(halfRed, paint, ComparableChannel::SingleChannel, 1);
    ActorTextureComparer againstWhite(white, paint, ComparableChannel::SingleChannel, 0.5f);
    EXPECT_EQ(Measure(againstBlack), 0);
    EXPECT_EQ(Measure(againstHalf), 0.5f);
    EXPECT_EQ(Measure(againstWhite), 1);
    paint->Clear({0, 0, 0, 1});
    EXPECT_EQ(Measure(againstBlack), 1);
    againstBlack.ResetSimilarity();
    EXPECT_EQ(againstBlack.Similarity(), 0);

    EXPECT_THROW(ActorTextureComparer(Picture(1, 1, {0}), paint, ComparableChannel::SingleChannel, 1),
                 std::invalid_argument);
    EXPECT_THROW(ActorTextureComparer(std::make_shared<Texture>(Bitmap(2, 2)), paint, ComparableChannel::R, 1),
                 std::invalid_argument);
}

TEST_F(ActorPaintTest, SumsTheProgressOfStartedCategoriesOnly) {
    Actor& actor = NewActor(R"("ActorPaintableContainerModule": {"paintables": ["A:ActorPaintable", "B:ActorPaintable",
                                                                                "C:ActorPaintable"]})",
                            R"({"A": {"components": {"ActorPaintable": {"category": "Hair", "resolution": 4,
                                    "defaultColor": "#808080", "createTextureOnAwake": true}}},
                                "B": {"components": {"ActorPaintable": {"category": "Hair", "resolution": 4,
                                    "defaultColor": "#808080", "createTextureOnAwake": true}}},
                                "C": {"components": {"ActorPaintable": {"category": "Bruises", "resolution": 4,
                                    "createTextureOnAwake": true}}}})");
    const auto container = actor.Owner().GetComponent<ActorPaintableContainerModule>();
    int changes = 0;
    container->OnProgressChanged.Add([&] { ++changes; });
    container->StartPaintProgress(ActorPaintableCategory::Hair);
    container->StartPaintProgress(ActorPaintableCategory::Hair);
    RunFrames(20);

    // Grey against the blank target: each is half-way, and the category holds the sum.
    EXPECT_NEAR(container->GetPaintableProgress(ActorPaintableCategory::Hair), 1.0f, 0.01f);
    EXPECT_EQ(container->GetPaintableProgress(ActorPaintableCategory::Bruises), 0);
    EXPECT_EQ(changes, 1);

    container->EndPaintProgress(ActorPaintableCategory::Hair);
    RunFrames();
    EXPECT_EQ(container->GetPaintableProgress(ActorPaintableCategory::Hair), 0);
    EXPECT_EQ(changes, 2);
}

TEST_F(ActorPaintTest, ABruiseMakesThePaintOfThatGuestAloneAtItsFirstSpot) {
    Actor& first = NewPainted(0);
    Actor& second = NewPainted(3);
    Actor& never = NewPainted(-3, "[0, 1]");
    RunFrames();
    EXPECT_FALSE(Skin(first)->HasPaintTexture());
    EXPECT_FALSE(Skin(second)->HasPaintTexture());

    first.Owner().GetComponent<BruisesModule>()->CreateBruise(
        *first.Owner().GetComponent<ActorPaintableContainerModule>(), {0, 0, 2});
    never.Owner().GetComponent<BruisesModule>()->CreateBruise(
        *never.Owner().GetComponent<ActorPaintableContainerModule>(), {-3, 0, 2});
    RunFrames(8);

    ASSERT_TRUE(Skin(first)->HasPaintTexture());
    EXPECT_FALSE(Skin(second)->HasPaintTexture());
    EXPECT_FALSE(Skin(never)->HasPaintTexture());
    // Spots of 30 to 40 cm on a quad of 2 m, 32 pixels across: a blot in the middle, and none at the edge.
    const int marked = Marked(*Skin(first));
    EXPECT_GT(marked, 20);
    EXPECT_LT(marked, 32 * 32 / 2);
    const Bitmap paint = Skin(first)->PaintTexture()->Read();
    const Color middle = paint.Pixel(16, 16);
    EXPECT_GE(middle.r, 0.5f - 0.01f);
    EXPECT_NEAR(middle.g, 1, 0.01f);
    EXPECT_NEAR(middle.b, 0, 0.01f);
    EXPECT_TRUE(engine::test::Shows(paint.Pixel(0, 0), {1, 1, 1, 1}));

    // The material that shows it is the guest's own.
    const Renderer& firstRenderer = *first.Owner().Find("Skin")->GetComponent<Renderer>();
    const Renderer& secondRenderer = *second.Owner().Find("Skin")->GetComponent<Renderer>();
    EXPECT_NE(firstRenderer.SharedMaterial(), secondRenderer.SharedMaterial());
    EXPECT_EQ(firstRenderer.SharedMaterial()->GetTexture("_Mask1"), Skin(first)->PaintTexture());
    EXPECT_FALSE(secondRenderer.SharedMaterial()->GetTexture("_Mask1"));
}

TEST_F(ActorPaintTest, AStrokeEndsTwoFramesAfterItsLastPointOrAtOnceOnAnotherGuest) {
    Actor& first = NewPainted(0);
    Actor& second = NewPainted(3);
    const auto brush = first.Owner().GetComponent<ActorPainter>();
    int ends = 0;
    brush->OnEndPainting.Add([&] { ++ends; });

    brush->Draw(*first.Owner().GetComponent<ActorPaintableContainerModule>(), {0, 0, 2});
    RunFrames();
    EXPECT_TRUE(brush->IsPainting(*Skin(first)));
    brush->Draw(second.Owner(), {3, 0, 2});
    EXPECT_FALSE(brush->IsPainting(*Skin(first)));
    EXPECT_TRUE(brush->IsPainting(*Skin(second)));
    EXPECT_EQ(ends, 1);
    RunFrames(3);
    EXPECT_FALSE(brush->IsPainting(*Skin(second)));
    EXPECT_EQ(ends, 2);
}

TEST_F(ActorPaintTest, ASpotThatReachesNothingLeavesTheGuestWithoutPaint) {
    Actor& first = NewPainted(0);
    Actor& second = NewPainted(3);
    const auto brush = first.Owner().GetComponent<ActorPainter>();
    auto& container = *first.Owner().GetComponent<ActorPaintableContainerModule>();
    // Half a metre in front of the quad, which the brush's 5 cm cannot reach.
    brush->Draw(container, {0, 0, 1.5f});
    RunFrames(3);
    EXPECT_FALSE(Skin(first)->HasPaintTexture());
    EXPECT_EQ(first.Owner().Find("Skin")->GetComponent<Renderer>()->SharedMaterial(),
              second.Owner().Find("Skin")->GetComponent<Renderer>()->SharedMaterial());

    brush->SetColor({0, 1, 0, 1});
    brush->Draw(container, {0, 0, 2}, 0.3f);
    RunFrames(3);
    ASSERT_TRUE(Skin(first)->HasPaintTexture());
    EXPECT_GT(Marked(*Skin(first)), 0);
}

// Every point of a frame lands, each where it was meant to, and a body that has been painted before paints again
// without new memory.
TEST_F(ActorPaintTest, PaintsAFramesPointsTogetherAndWithoutNewMemoryOnceWarm) {
    Actor& actor = NewPainted(0);
    const auto brush = actor.Owner().GetComponent<ActorPainter>();
    auto& container = *actor.Owner().GetComponent<ActorPaintableContainerModule>();
    const Vec3 points[] = {{-0.7f, 0, 2}, {0, 0, 2}, {0.7f, 0, 2}};
    const auto paintThem = [&](Color color) {
        brush->SetColor(color);
        for (const Vec3& point : points) brush->Draw(container, point, 0.15f);
        RunFrames(4);
    };
    paintThem({0, 1, 0, 1});
    // Columns 5, 16 and 27 of 32 under the three points, and none between them.
    const Bitmap paint = Skin(actor)->PaintTexture()->Read();
    for (const int x : {5, 16, 27}) EXPECT_TRUE(engine::test::Shows(paint.Pixel(x, 16), {0, 1, 0, 1})) << x;
    for (const int x : {10, 21}) EXPECT_TRUE(engine::test::Shows(paint.Pixel(x, 16), {1, 1, 1, 1})) << x;

    const engine::test::AllocationCounter allocations;
    paintThem({1, 0, 0, 1});
    EXPECT_EQ(allocations.Count(), 0u);
    EXPECT_TRUE(engine::test::Shows(Skin(actor)->PaintTexture()->Read().Pixel(27, 16), {1, 0, 0, 1}));
}

// The software renderer builds the brush's program at the first draw of a spot, some thousands of allocations: done
// as the guests come in, so that the evening's first bruise costs hardly more than the next guest's first.
TEST_F(ActorPaintTest, TheEveningsFirstBruiseCostsHardlyMoreThanTheNextGuestsFirst) {
    Actor& first = NewPainted(0);
    Actor& second = NewPainted(3);
    RunFrames();
    const auto firstBruise = [&](Actor& actor) {
        const engine::test::AllocationWatch allocations;
        actor.Owner().GetComponent<ActorPainter>()->Draw(*actor.Owner().GetComponent<ActorPaintableContainerModule>(),
                                                         actor.Owner().Position() + Vec3(0, 0, 2));
        RunFrames(4);
        EXPECT_TRUE(Skin(actor)->HasPaintTexture());
        return allocations.Count();
    };
    const size_t evenings = firstBruise(first);
    const size_t guests = firstBruise(second);
    // Some tens more for the painting's own lists, made at their first use; the program took thousands.
    EXPECT_LT(evenings, guests + 200) << evenings << " against " << guests;
}

// A guest's body, bent by its bones as it stands, painted where a point of its skin is now.
TEST_F(ActorPaintTest, ABentBodyIsPaintedWhereItsSkinIsNowWithoutNewMemoryOnceWarm) {
    Actor& actor = NewBruisedGuest("models/people/guests/gamer");
    const auto brush = actor.Owner().GetComponent<ActorPainter>();
    auto& container = *actor.Owner().GetComponent<ActorPaintableContainerModule>();
    auto& skin = *actor.Owner().Find("Body/Mesh_LOD0")->GetComponent<SkinnedMeshRenderer>();
    RunFrames(10);
    const auto pointOfTheSkin = [&](int vertex) {
        Mesh posed;
        skin.BakeMesh(posed);
        return TransformPoint(skin.Owner().LocalToWorld(),
                              Vec3(posed.Contents().Get(VertexAttribute::Position, vertex)));
    };
    const Vec3 first = pointOfTheSkin(0);
    const Vec3 second = pointOfTheSkin(skin.SharedMesh()->VertexCount() / 2);
    brush->Draw(container, first);
    RunFrames(4);
    const int marked = Marked(*Skin(actor.Owner().Find("Body/Mesh_LOD0")));
    EXPECT_GT(marked, 0);

    const engine::test::AllocationCounter allocations;
    brush->Draw(container, second);
    RunFrames(4);
    EXPECT_EQ(allocations.Count(), 0u);
    EXPECT_GT(Marked(*Skin(actor.Owner().Find("Body/Mesh_LOD0"))), marked);
}

// A brush on a guest's body bends it only near its points, and gathers the very triangles that the whole bend gives,
// corner for corner, wherever on the body they land.
TEST_F(ActorPaintTest, TheTrianglesGatheredOnABentBodyAreThoseOfItsWholeBend) {
    Actor& actor = NewBruisedGuest("models/people/guests/gamer");
    auto& skin = *actor.Owner().Find("Body/Mesh_LOD0")->GetComponent<SkinnedMeshRenderer>();
    RunFrames(10);
    if (!skin.SharedMesh()->BlendShapes().empty()) skin.SetBlendShapeWeight(0, 80);
    // The whole bend, as a plain mesh on the same object.
    auto baked = std::make_shared<Mesh>();
    skin.BakeMesh(*baked);
    MeshRenderer& whole = skin.Owner().AddComponent<MeshRenderer>();
    whole.SetSharedMesh(baked);
    whole.SetSharedMaterials({skin.SharedMaterials().begin(), skin.SharedMaterials().end()});
    const auto pointOfTheSkin = [&](int vertex) {
        return TransformPoint(skin.Owner().LocalToWorld(),
                              Vec3(baked->Contents().Get(VertexAttribute::Position, vertex)));
    };
    const int vertices = baked->VertexCount();
    const Vec3 head = pointOfTheSkin(vertices / 3);
    const Vec3 foot = pointOfTheSkin(vertices / 7);
    const BrushSegment strokes[][2] = {
        {{head, head, 0.04f}, {foot, foot, 0.05f}},
        {{pointOfTheSkin(vertices / 2), pointOfTheSkin(vertices / 2 + 40), 0.03f}, {head, foot, 0.01f}},
        {{head + Vec3(0, 3, 0), head + Vec3(0, 3, 0), 0.05f}, {foot, foot + Vec3(0.2f, 0, 0), 0.02f}},
    };
    BrushedTriangles near, all;
    int reached = 0;
    for (const auto& stroke : strokes) {
        near.Gather(std::array{Ref<Renderer>(skin)}, 0, stroke);
        all.Gather(std::array{Ref<Renderer>(whole)}, 0, stroke);
        const MeshData& gathered = near.Triangles().Contents();
        EXPECT_EQ(gathered.streams[0], all.Triangles().Contents().streams[0]);
        EXPECT_EQ(gathered.indices, all.Triangles().Contents().indices);
        EXPECT_EQ(near.Transform(), all.Transform());
        for (int segment = 0; segment < 2; ++segment) {
            EXPECT_EQ(near.TriangleCount(segment), all.TriangleCount(segment));
            reached += near.TriangleCount(segment) > 0;
        }
    }
    EXPECT_EQ(reached, 5) << "every segment but the one above the head reaches the body";
}

// The first spot on a body readies its skin for the bending on a worker as it is drawn, so that the painting, later
// in the frame, does not lay it out itself; a spot that reaches none of the body's box readies nothing.
TEST_F(ActorPaintTest, ASpotReadiesTheSkinThatItWillBendAsItIsDrawn) {
    Actor& actor = NewBruisedGuest("models/people/guests/golfer");
    const auto brush = actor.Owner().GetComponent<ActorPainter>();
    auto& container = *actor.Owner().GetComponent<ActorPaintableContainerModule>();
    auto& body = *actor.Owner().Find("Body/Mesh_LOD0")->GetComponent<SkinnedMeshRenderer>();
    RunFrames(10);
    const engine::Skin& skin = body.SharedMesh()->GetSkin();
    ASSERT_FALSE(skin.IsLaidOutForBending());

    brush->Draw(container, body.WorldBounds().center + Vec3(3, 0, 0));
    engine::Jobs::CompleteAll();
    EXPECT_FALSE(skin.IsLaidOutForBending());

    brush->Draw(container, body.WorldBounds().center, 0.3f);
    engine::Jobs::CompleteAll();
    EXPECT_TRUE(skin.IsLaidOutForBending());
    RunFrames(4);
    EXPECT_GT(Marked(*Skin(actor.Owner().Find("Body/Mesh_LOD0"))), 0);
}

TEST_F(ActorPaintTest, MixesEachChannelBetweenTwoColours) {
    for (int draw = 0; draw < 50; ++draw) {
        const Color mixed = BruisesModule::RandomColor({1, 0, 0, 1}, {0.5f, 0.2f, 0, 1});
        EXPECT_TRUE(mixed.r >= 0.5f && mixed.r <= 1 && mixed.g >= 0 && mixed.g <= 0.2f) << mixed.r << " " << mixed.g;
        EXPECT_EQ(mixed.b, 0);
        const Vec3 offset = BruisesModule::RandomOffset(0.1f);
        EXPECT_LE(std::max({Abs(offset.x), Abs(offset.y), Abs(offset.z)}), 0.1f);
    }
}

}  // namespace
}  // namespace fernwick
