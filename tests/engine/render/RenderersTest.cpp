#include "RenderFixture.h"
#include "engine/render/material/MaterialTweens.h"
#include "engine/render/pipeline/CullingGroup.h"
#include "engine/render/renderers/LodGroup.h"
#include "engine/render/renderers/RoomOpening.h"
#include "engine/render/renderers/TrailRenderer.h"
#include "support/AllocationCounter.h"

namespace engine::test {
namespace {

/// Where the eye stands and which way it faces, where a small quad stands, and whether the eye sees it.
struct Sighting {
    Vec3 eye;
    float yaw;
    Vec3 quad;
    bool shows;
};

class Renderers : public PictureTest {
protected:
    /// Puts up each quad in turn and looks at the world from its sighting's eye.
    void ExpectSightings(std::span<const Sighting> sightings) {
        for (const Sighting& each : sightings) {
            MeshRenderer& quad = PlaceQuad(Unlit(Color::Red), each.quad, 0.2f);
            camera->Owner().SetPosition(each.eye);
            camera->Owner().SetRotation(Euler(0, each.yaw, 0));
            RunFrames();
            EXPECT_EQ(quad.IsVisible(), each.shows)
                << fmt::format("from {} facing {}, quad at {}", each.eye, each.yaw, each.quad);
            quad.Owner().Destroy();
        }
    }
};

TEST_F(Renderers, VisibilityFollowsTheMainCameraWithoutDrawing) {
    MeshRenderer& renderer = PlaceQuad(Unlit(Color::Red));
    std::vector<bool> heard;
    renderer.OnVisibilityChanged.Add([&](bool visible) { heard.push_back(visible); });
    RunFrames(2);
    renderer.Owner().SetPosition({3, 0, 0});
    RunFrames();
    renderer.Owner().SetLocalScale(Vec3(3));
    RunFrames();
    camera->SetCullingMask(~LayerMask::Of(0));
    RunFrames();

    EXPECT_EQ(heard, (std::vector{true, false, true, false}));
    EXPECT_EQ(Rendering::Stats().draws, 0);
    renderer.OnVisibilityChanged.Clear();
}

TEST_F(Renderers, DrawsAreCountedByKindOnlyWhenAsked) {
    PlaceQuad(Unlit(Color::Red));
    PlaceQuad(Unlit(Color::Green), {2, 0, 0});
    Rendering::Screenshot();
    EXPECT_TRUE(Rendering::Stats().byKind.empty());

    Rendering::CountDrawsByKind(true);
    Rendering::Screenshot();
    const RenderStats& stats = Rendering::Stats();
    ASSERT_TRUE(stats.byKind.contains("MeshRenderer"));
    EXPECT_EQ(stats.byKind.at("MeshRenderer").draws, 2);
    EXPECT_EQ(stats.byKind.at("MeshRenderer").triangles, 4);
    EXPECT_TRUE(stats.byKind.contains("PostProcessing"));
    int draws = 0;
    for (const auto& [kind, tally] : stats.byKind) draws += tally.draws;
    EXPECT_EQ(draws, stats.draws);
    Rendering::CountDrawsByKind(false);
}

TEST_F(Renderers, OneDrawnElsewhereIsLeftOutButStillSeen) {
    MeshRenderer& renderer = PlaceQuad(Unlit(Color::Red));
    renderer.SetDrawnElsewhere(true);
    RunFrames();
    EXPECT_TRUE(Shows(At({0, 0, 0}), Color::Black));
    EXPECT_TRUE(renderer.IsVisible());
    renderer.SetDrawnElsewhere(false);
    EXPECT_TRUE(Shows(At({0, 0, 0}), Color::Red));
}

TEST_F(Renderers, AThousandOfThemAreDrawnWithoutAllocating) {
    // Each in a material of its own, so that none is drawn as a copy of another, whose instances the driver keeps.
    const Asset<Material> material = Assets::Load<Material>("materials/toon");
    for (int i = 0; i < 1000; ++i) PlaceQuad(material->Clone(), {i % 40 * 0.1f - 2, i / 40 * 0.1f - 1, 0}, 0.05f);
    Spawn(R"({"position": [0, 0, -1], "components": {"Light": {}, "LightZone": {}}})");
    Rendering::Settings() = {};
    Engine::Current().SetDrawsMainCamera(true);
    RunFrames(3);

    const AllocationCounter allocations;
    RunFrames(2);
    EXPECT_EQ(allocations.Count(), 0u);
    EXPECT_GT(Rendering::Stats().draws, 1000);
}

TEST_F(Renderers, ACullingGroupReportsChangesOfVisibilityAndBand) {
    CullingGroup group;
    group.SetDistanceBands({3, 10});
    std::vector<CullingEvent> events;
    group.OnStateChanged.Add([&](const CullingEvent& event) { events.push_back(event); });
    group.Add({{0, 0, -7}, 1});
    group.Add({{0, 0, 0}, 1});
    RunFrames(2);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].index, 1);
    EXPECT_TRUE(events[0].HasBecomeVisible());
    EXPECT_EQ(events[0].currentBand, 1);

    group.RemoveSwapBack(0);
    group.Sphere(0).center.z = 20;
    RunFrames();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_FALSE(events[1].HasBecomeVisible());
    EXPECT_EQ(events[1].previousBand, 1);
    EXPECT_EQ(events[1].currentBand, 2);
}

TEST_F(Renderers, ALodGroupShowsOneLevelByDistanceUnlessForcedOrDisabled) {
    camera->SetOrthographic(false);
    MeshRenderer& near = PlaceQuad(Unlit(Color::Red));
    MeshRenderer& far = PlaceQuad(Unlit(Color::Blue));
    LodGroup& group = near.Owner().AddComponent<LodGroup>();
    group.SetLevels({{near}, {far}}, {6, 12});
    const auto shownFrom = [&](float distance) {
        camera->Owner().SetPosition({0, 0, -distance});
        RunFrames();
        return std::pair(near.IsVisible(), far.IsVisible());
    };

    EXPECT_EQ(shownFrom(5), std::pair(true, false));
    EXPECT_EQ(shownFrom(7), std::pair(false, true));
    EXPECT_TRUE(Shows(At({}), Color::Blue));
    EXPECT_EQ(shownFrom(13), std::pair(false, false));
    group.ForceLevel(0);
    EXPECT_EQ(shownFrom(13), std::pair(true, false));
    group.SetEnabled(false);
    EXPECT_EQ(shownFrom(13), std::pair(true, true));
}

TEST_F(Renderers, ALodGroupMeasuresToTheLevelItShowsAndKeepsItWhereTheLevelsDisagree) {
    camera->SetOrthographic(false);
    // The plainer level's box stands a metre nearer the eye, as the boxes of two levels of a guest lie a little apart.
    MeshRenderer& near = PlaceQuad(Unlit(Color::Red), {0, 0, 0});
    MeshRenderer& far = PlaceQuad(Unlit(Color::Blue), {0, 0, -1});
    LodGroup& group = near.Owner().AddComponent<LodGroup>();
    group.SetLevels({{near}, {far}}, {6, 12});
    struct Step {
        float eye;  ///< Metres in front of the finer level.
        int level;
    };
    // Between 6 and 7 m the finer level's box says "plainer" and the plainer's "finer": the one shown stays, frame
    // after frame, whichever way the eye came.
    const Step steps[] = {{5, 0},    {6.5f, 0}, {6.5f, 0},  {7.5f, 1}, {6.5f, 1},
                          {6.5f, 1}, {5.5f, 0}, {12.5f, 1}, {14, 2}};
    for (const Step& step : steps) {
        camera->Owner().SetPosition({0, 0, -step.eye});
        RunFrames(3);
        EXPECT_EQ(group.CurrentLevel(), step.level) << "from " << step.eye << " m";
        EXPECT_EQ(near.IsVisible(), step.level == 0) << "from " << step.eye << " m";
        EXPECT_EQ(far.IsVisible(), step.level == 1) << "from " << step.eye << " m";
    }
}

TEST_F(Renderers, ARendererIsCoarseOnlyWhereTheNearestGroupListsItPastItsFirstLevel) {
    MeshRenderer& fine = PlaceQuad(Unlit(Color::Red));
    MeshRenderer& coarse = PlaceQuad(Unlit(Color::Blue));
    MeshRenderer& loose = PlaceQuad(Unlit(Color::Green));
    SceneObject& holder = SceneObject::Create("Holder");
    for (MeshRenderer* renderer : {&fine, &coarse, &loose}) renderer->Owner().SetParent(&holder);
    EXPECT_FALSE(LodGroup::IsCoarseDetail(coarse)) << "no group at all";

    LodGroup& group = holder.AddComponent<LodGroup>();
    group.SetLevels({{fine}, {}, {coarse}}, {6, 12});
    EXPECT_EQ(group.LevelOf(fine), 0);
    EXPECT_EQ(group.LevelOf(coarse), 2);
    EXPECT_EQ(group.LevelOf(loose), -1);
    holder.SetActive(false);
    EXPECT_FALSE(LodGroup::IsCoarseDetail(fine));
    EXPECT_TRUE(LodGroup::IsCoarseDetail(coarse)) << "also while the group's object is switched off";
    EXPECT_FALSE(LodGroup::IsCoarseDetail(loose));
}

/// A row of `count` bars facing -Z at depth `z`, side by side from `fromX` to `toX`, each of two triangles and standing
/// from 0 to 0.5, 1, 1.5 or 2 in turn: in one mesh for each run of `perMesh` bars.
std::vector<Asset<Mesh>> Bars(float fromX, float toX, float z, int count, int perMesh) {
    std::vector<Asset<Mesh>> meshes;
    for (int first = 0; first < count; first += perMesh) {
        std::vector<Vec3> corners;
        std::vector<uint16_t> indices;
        for (int bar = first; bar < Min(first + perMesh, count); ++bar) {
            const float width = (toX - fromX) / static_cast<float>(count);
            const float left = fromX + width * static_cast<float>(bar);
            const float top = 0.5f * static_cast<float>(1 + bar % 4);
            const auto corner = static_cast<uint16_t>(corners.size());
            for (const Vec3& point :
                 {Vec3(left, 0, z), Vec3(left, top, z), Vec3(left + width, top, z), Vec3(left + width, 0, z)}) {
                corners.push_back(point);
            }
            for (const int index : {0, 1, 2, 0, 2, 3}) indices.push_back(static_cast<uint16_t>(corner + index));
        }
        MeshData data;
        data.Write(VertexAttribute::Position, std::span<const Vec3>(corners));
        data.SetIndices(std::span<const uint16_t>(indices));
        meshes.push_back(std::make_shared<Mesh>(std::move(data)));
    }
    return meshes;
}

TEST_F(Renderers, OfALargeMeshOnlyThePiecesInViewAreDrawnAndItLooksAsItsPartsDrawnApart) {
    camera->SetOrthographic(false);
    camera->SetFieldOfView(60);
    camera->Owner().SetPosition({0, 1, -5});
    // 1,200 triangles from 30 m left of the camera to 30 m right of it, of which it sees about a tenth.
    const Asset<Mesh> whole = Bars(-30, 30, 0, 600, 600).front();
    const std::span<const MeshPiece> pieces = whole->Pieces(0);
    ASSERT_EQ(pieces.size(), 10u);
    EXPECT_EQ(pieces.back().range.firstIndex + pieces.back().range.indexCount, 3600);
    EXPECT_TRUE(Near(pieces[0].bounds.Min(), Vec3(-30, 0, 0)));
    EXPECT_NEAR(pieces[0].bounds.Max().x, -23.6f, 0.001f);
    Rendering::Screenshot();
    const RenderStats empty = Rendering::Stats();
    SceneObject& one = Spawn("{}");
    one.AddComponent<MeshRenderer>().SetSharedMesh(whole);
    one.GetComponent<MeshRenderer>()->SetSharedMaterial(Unlit(Color::Red));
    const Bitmap together = Rendering::Screenshot();
    EXPECT_EQ(Rendering::Stats().draws, empty.draws + 1);
    EXPECT_EQ(Rendering::Stats().triangles, empty.triangles + 256) << "the two pieces in the middle";

    one.Destroy();
    for (const Asset<Mesh>& part : Bars(-30, 30, 0, 600, 50))
        Place("primitives#quad", Unlit(Color::Red)).SetSharedMesh(part);
    const Bitmap apart = Rendering::Screenshot();
    EXPECT_EQ(CountDifferences(together, apart), 0);
    EXPECT_TRUE(Shows(At(apart, {0.05f, 0.25f, 0}), Color::Red));
    EXPECT_TRUE(Shows(At(apart, {0.05f, 2.25f, 0}), Color::Black)) << "above the tallest bar";
}

/// A slab of two rows of 600 `Bars` a metre apart, in one mesh: the near row at z 0 facing -Z, then the far one at z 1
/// facing +Z, as the two sides of a wall are; or only one of them.
Asset<Mesh> Slab(bool nearRow = true, bool farRow = true) {
    std::vector<Vec3> corners;
    std::vector<uint16_t> indices;
    for (const bool far : {false, true}) {
        if (!(far ? farRow : nearRow)) continue;
        const Asset<Mesh> row = Bars(-2, 2, far ? 1.0f : 0.0f, 600, 600).front();
        const MeshData& data = row->Contents();
        const auto first = corners.size();
        std::vector<Vec3> rowCorners;
        data.ReadVec3(VertexAttribute::Position, rowCorners);
        corners.insert(corners.end(), rowCorners.begin(), rowCorners.end());
        // The far row's corners go round the other way, so that its front faces +Z.
        for (int index = 0; index < data.IndexCount(); index += 3) {
            for (const int corner : far ? std::array{0, 2, 1} : std::array{0, 1, 2})
                indices.push_back(static_cast<uint16_t>(first + data.Index(index + corner)));
        }
    }
    MeshData data;
    data.Write(VertexAttribute::Position, std::span<const Vec3>(corners));
    data.SetIndices(std::span<const uint16_t>(indices));
    return std::make_shared<Mesh>(std::move(data));
}

TEST_F(Renderers, OfALargeMeshThePiecesThatShowTheEyeOnlyTheirBacksAreLeftOutWhereBacksAreNotDrawn) {
    camera->SetOrthographic(false);
    camera->SetFieldOfView(60);
    camera->Owner().SetPosition({0, 1, -5});
    const Asset<Mesh> slab = Slab();
    const std::span<const MeshPiece> pieces = slab->Pieces(0);
    ASSERT_EQ(pieces.size(), 20u) << "each row ten pieces, none of them across the turn";
    for (const MeshPiece& piece : pieces) {
        EXPECT_EQ(piece.range.firstIndex < 3600, piece.range.firstIndex + piece.range.indexCount <= 3600);
        EXPECT_NEAR(piece.facing.z, piece.range.firstIndex < 3600 ? -1 : 1, 1e-5f);
    }
    const Asset<Mesh> nearRow = Slab(true, false);
    const Asset<Mesh> farRow = Slab(false, true);
    Rendering::Screenshot();
    const int empty = Rendering::Stats().triangles;

    struct Look {
        Vec3 eye;
        float yaw;
        Vec3 scale;
        const Asset<Mesh>& seen;  ///< Drawn alone, it gives the same picture.
        float seenAt;             ///< The z of the row that shows.
    };
    const Look looks[] = {
        {{0, 1, -5}, 0, {1, 1, 1}, nearRow, 0},
        {{0, 1, 6}, 180, {1, 1, 1}, farRow, 1},
        {{0, 1, -5}, 0, {-1, 1, 1}, nearRow, 0},  // mirrored, the same side still shows
    };
    for (const Look& look : looks) {
        camera->Owner().SetPosition(look.eye);
        camera->Owner().SetRotation(Euler(0, look.yaw, 0));
        MeshRenderer& whole = Place("primitives#quad", Unlit(Color::Red), {}, look.scale);
        whole.SetSharedMesh(slab);
        const Bitmap cut = Rendering::Screenshot();
        const int drawn = Rendering::Stats().triangles - empty;
        whole.Owner().SetActive(false);
        const std::string from = fmt::format("from {} facing {}, scaled {}", look.eye, look.yaw, look.scale);
        EXPECT_EQ(drawn, 1200) << from;
        EXPECT_TRUE(Shows(At(cut, {0.3f, 0.25f, look.seenAt}), Color::Red)) << from;

        MeshRenderer& alone = Place("primitives#quad", Unlit(Color::Red), {}, look.scale);
        alone.SetSharedMesh(look.seen);
        EXPECT_EQ(CountDifferences(cut, Rendering::Screenshot()), 0) << from;
        alone.Owner().SetActive(false);
    }

    // A material that draws both sides draws the whole slab from anywhere.
    camera->Owner().SetPosition({0, 1, -5});
    camera->Owner().SetRotation(Euler(0, 0, 0));
    const Asset<Material> bothSides = Unlit(Color::Red);
    bothSides->SetInt("_Cull", static_cast<int>(CullMode::Off));
    Place("primitives#quad", bothSides).SetSharedMesh(slab);
    Rendering::Screenshot();
    EXPECT_EQ(Rendering::Stats().triangles - empty, 2400);
}

TEST_F(Renderers, APieceWithinARoomIsSeenFromOutsideOnlyThroughItsDoorwayButADoorInItAlways) {
    // The room of the test below, a large mesh along its far wall inside and another across its doorway, on the
    // outer side of the wall's middle, as a shut door is.
    camera->SetOrthographic(false);
    camera->SetFieldOfView(100);
    camera->Owner().SetPosition({2, 1, -3});
    SceneObject::Create("Room").AddComponent<RoomOpening>().SetRoom(Bounds::FromMinMax({0, 0, 0}, {4, 3, 4}),
                                                                    Bounds::FromMinMax({1.5f, 0, 0}, {2.5f, 2, 0}));
    Rendering::Screenshot();
    const int empty = Rendering::Stats().triangles;
    Place("primitives#quad", Unlit(Color::Red)).SetSharedMesh(Bars(0.2f, 3.8f, 3.8f, 600, 600).front());
    EXPECT_TRUE(Shows(At({2, 0.25f, 3.8f}), Color::Red)) << "straight through the doorway";
    const int farPieces = Rendering::Stats().triangles - empty;
    EXPECT_GT(farPieces, 0);
    EXPECT_LT(farPieces, 1200) << "what no line through the doorway reaches is left out";

    MeshRenderer& door = Place("primitives#quad", Unlit(Color::Green));
    door.SetSharedMesh(Bars(1.5f, 2.5f, -0.05f, 600, 600).front());
    const Bitmap shut = Rendering::Screenshot();
    EXPECT_TRUE(Shows(At(shut, {1.6f, 0.25f, -0.05f}), Color::Green));
    EXPECT_EQ(Rendering::Stats().triangles, empty + farPieces + 1200) << "the door whole";
}

TEST_F(Renderers, ARoomAndWhatIsOutsideItSeeEachOtherOnlyThroughItsOpening) {
    // A room 4 m square north of the eye, with a doorway 1 m wide in the middle of its south wall.
    camera->SetOrthographic(false);
    camera->SetFieldOfView(100);
    SceneObject::Create("Room").AddComponent<RoomOpening>().SetRoom(Bounds::FromMinMax({0, 0, 0}, {4, 3, 4}),
                                                                    Bounds::FromMinMax({1.5f, 0, 0}, {2.5f, 2, 0}));
    const Sighting sightings[] = {
        {{2, 1, -3}, 0, {2, 1, 3}, true},             // straight through the doorway
        {{2, 1, -3}, 0, {0.3f, 1, 0.5f}, false},      // in the room, behind its south wall
        {{2, 1, -3}, 0, {0.3f, 1, -0.5f}, true},      // the same place outside the room
        {{2, 1, -3}, 0, {3, 1, 3.5f}, true},          // a far corner, seen slantwise through the doorway
        {{-3, 1, -3}, 45, {3.5f, 1, 0.3f}, false},    // from the side, out of the line through the doorway
        {{-3, 1, -3}, 45, {0.3f, 1, -0.1f}, true},    // laid on the outside of the south wall, seen from the side
        {{6, 1, 2}, -60, {3.5f, 1, 3}, false},        // from beside the room, with its doorway behind the eye
        {{2, 1, -0.1f}, -45, {0.4f, 1, 0.6f}, true},  // from the doorway, the corner beside it
        {{2, 1, 2}, 180, {1, 1, 0.5f}, true},         // inside the room
    };
    ExpectSightings(sightings);

    // A marker drawn over everything shows through the wall.
    const Asset<Material> onTop = Unlit(Color::Red);
    onTop->SetInt("_ZTest", static_cast<int>(CompareFunction::Always));
    const MeshRenderer& marker = PlaceQuad(onTop, {0.3f, 1, 0.5f}, 0.2f);
    camera->Owner().SetPosition({2, 1, -3});
    camera->Owner().SetRotation(Euler(0, 0, 0));
    RunFrames();
    EXPECT_TRUE(marker.IsVisible());
}

TEST_F(Renderers, FromInsideARoomTheWorldIsSeenThroughItsWindowsToo) {
    // The same room, with a window 2 m wide high up in its west wall.
    camera->SetOrthographic(false);
    camera->SetFieldOfView(100);
    RoomOpening& room = SceneObject::Create("Room").AddComponent<RoomOpening>();
    room.SetRoom(Bounds::FromMinMax({0, 0, 0}, {4, 3, 4}), Bounds::FromMinMax({1.5f, 0, 0}, {2.5f, 2, 0}));
    room.SetWindows({Bounds::FromMinMax({0, 1, 1}, {0, 2, 3})});
    const Sighting sightings[] = {
        {{2, 1.5f, 2}, -90, {-3, 1.5f, 2}, true},       // straight out of the window
        {{2, 1.5f, 2}, -90, {-3, 1.5f, -2.5f}, false},  // beyond the wall beside it
        {{2, 1.5f, 2}, 180, {2, 1, -3}, true},          // out of the doorway, as before
        {{2, 1, -3}, -60, {-3, 1.5f, 2}, true},         // outside, nothing of the room's is in the way
    };
    ExpectSightings(sightings);
}

TEST_F(Renderers, FromOneRoomAnotherIsSeenOnlyThroughBothOpenings) {
    // The eye stands in a small room, with a doorway 1 m wide straight ahead; a large room lies beyond the gap, with
    // a doorway in its near wall well to the right of the line through the first.
    camera->SetOrthographic(false);
    camera->SetFieldOfView(100);
    camera->Owner().SetPosition({0, 1, -5});
    SceneObject::Create("Near").AddComponent<RoomOpening>().SetRoom(Bounds::FromMinMax({-2, -1, -6}, {2, 3, -2}),
                                                                    Bounds::FromMinMax({-0.5f, 0, -2}, {0.5f, 2, -2}));
    const Bounds farRoom = Bounds::FromMinMax({-8, -4, 4}, {8, 6, 10});
    RoomOpening& far = SceneObject::Create("Far").AddComponent<RoomOpening>();
    far.SetRoom(farRoom, Bounds::FromMinMax({3, 0, 4}, {4, 2, 4}));
    // Wide enough to be seen through either doorway alone, but through the two together no line reaches it.
    MeshRenderer& wide = PlaceQuad(Unlit(Color::Red), {3, 1, 8}, 6);
    MeshRenderer& aside = PlaceQuad(Unlit(Color::Red), {5.5f, 1, 8}, 0.5f);
    RunFrames();
    EXPECT_FALSE(wide.IsVisible());
    EXPECT_FALSE(aside.IsVisible());

    camera->Owner().SetPosition({0, 1, -2.1f});
    RunFrames();
    EXPECT_TRUE(wide.IsVisible()) << "from just inside the doorway, which opens wide";
    EXPECT_TRUE(aside.IsVisible());

    far.SetRoom(farRoom, Bounds::FromMinMax({-0.5f, 0, 4}, {0.5f, 2, 4}));
    camera->Owner().SetPosition({0, 1, -5});
    RunFrames();
    EXPECT_TRUE(wide.IsVisible()) << "both doorways in one line";
    EXPECT_FALSE(aside.IsVisible()) << "out of that line";
}

TEST_F(Renderers, LinesAndTubesShowTheirFrontsAlongTheirPoints) {
    for (const std::string kind : {"LineRenderer", "TubeRenderer"}) {
        SceneObject& line = Spawn(R"({"position": [0, 1, 0], "components": {")" + kind + R"(": {
            "material": "materials/unlit", "worldSpace": false, "width": 0.4,
            "positions": [[-1.5, 0, 0], [0, 0, 0], [0, 0, 0], [1.5, 0, 0]], "colors": [[0, "#ff0000"], [1, "#0000ff"]]}}})");
        // Only the tube's near side lies before this.
        PlaceQuad(Unlit(Color::Green), {0, 1, 0.05f}, 4).Owner().SetParent(&line);

        const Bitmap picture = Rendering::Screenshot();
        EXPECT_TRUE(Shows(At(picture, {-1.45f, 1, 0}), Color::Red, 0.05f)) << kind;
        EXPECT_TRUE(Shows(At(picture, {1.45f, 1, 0}), Color::Blue, 0.05f)) << kind;
        EXPECT_TRUE(Shows(At(picture, {0, 1.3f, 0}), Color::Green)) << kind;
        line.SetActive(false);
    }
}

TEST_F(Renderers, ATrailLiesBehindItsObjectAndExpires) {
    SceneObject& dart = Spawn(R"({"position": [-1.5, 0, 0], "components": {"TrailRenderer": {
        "lifetime": 0.5, "width": 0.5, "widthCurve": 1, "colors": "#00ff00"}}})");
    for (int frame = 0; frame < 60; ++frame) {
        dart.SetPosition(dart.Position() + Vec3(0.05f, 0, 0));
        RunFrames();
    }
    EXPECT_TRUE(Shows(At({0.2f, 0, 0}), Color::Green));
    EXPECT_TRUE(Shows(At({-0.2f, 0, 0}), Color::Black));

    dart.GetComponent<TrailRenderer>()->SetEmitting(false);
    RunSeconds(0.6f);
    EXPECT_EQ(dart.GetComponent<TrailRenderer>()->PositionCount(), 0);
}

TEST_F(Renderers, ABillboardFacesTheCameraAroundItsPivot) {
    Spawn(R"({"rotation": [0, 90, 0], "components": {"SpriteRenderer": {
        "color": "#ffff00", "size": [1.5, 1], "pivot": [0, 0], "billboard": true}}})");
    const Bitmap picture = Rendering::Screenshot();
    EXPECT_TRUE(Shows(At(picture, {1.4f, 0.9f, 0}), Color::Yellow));
    EXPECT_TRUE(Shows(At(picture, {-0.1f, 0.5f, 0}), Color::Black));
}

TEST_F(Renderers, BlobShadowsFallOnWhatIsBelowFadeWithHeightAndShareADraw) {
    camera->Owner().SetWorldPose({{0, 9, 0}, Euler(90, 0, 0)});
    Spawn(R"({"position": [0, 0.5, 0], "scale": [4, 1, 4], "components": {
        "BoxCollider": {}, "MeshRenderer": {"mesh": "primitives#cube", "material": "materials/unlit"}}})");
    Rendering::Screenshot();
    const int drawsWithout = Rendering::Stats().draws;
    for (const Vec3& place : {Vec3(-1, 1.5f, 0), Vec3(0, 2.6f, 0), Vec3(1, 3.5f, 0)}) {
        Spawn(R"({"components": {"SphereCollider": {"center": [0, -0.3, 0], "radius": 0.1}, "BlobShadow": {}}})")
            .SetPosition(place);
    }

    const Bitmap picture = Rendering::Screenshot();
    EXPECT_LT(At(picture, {-1, 0, 0}).g, 0.6f);
    EXPECT_NEAR(At(picture, {0, 0, 0}).g, 0.8f, 0.1f);
    EXPECT_TRUE(Shows(At(picture, {1, 0, 0}), Color::White));
    EXPECT_EQ(Rendering::Stats().draws, drawsWithout + 1);
}

TEST_F(Renderers, AMaterialTweenDiesWithItsMaterial) {
    Asset<Material> material = Unlit(Color::Red);
    const Tween tween = Tweens::MaterialColor(*material, "_BaseColor", Color::Blue, 1).SetEase(Ease::Linear);
    RunSeconds(0.5f);
    EXPECT_TRUE(Shows(material->GetColor("_BaseColor"), {0.5f, 0, 0.5f}, 0.05f));
    material.reset();
    RunFrames();
    EXPECT_FALSE(tween.IsActive());
}

}  // namespace
}  // namespace engine::test
