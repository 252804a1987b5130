/*
 * Checks object highlights by drawing them: most tests spawn a blue cube, switch its outline on
 * and compare pixels of the picture with expected colours. An outline goes through a first frame,
 * in which its mesh is prepared, then Activate, which enters it in the list of
 * OutlineRenderingManager, and Deactivate, after which it leaves that list. Outlines share
 * processed meshes and materials, so several tests change one of two outlines and look at the
 * other. The last two tests draw nothing and check the geometry itself, the smoothed normals and
 * the merging of meshes.
 */
#include <thread>

#include "engine/render/mesh/Primitives.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/renderers/SkinnedMeshRenderer.h"
#include "engine/scene/Scenes.h"
#include "game/visuals/batcher/SingleMeshBatch.h"
#include "game/visuals/features/PipelineFeatureToggler.h"
#include "game/visuals/outline/OutlineNormals.h"
#include "game/visuals/outline/OutlineRendererAlternative.h"
#include "game/visuals/outline/OutlineRenderingManager.h"
#include "support/Near.h"
#include "support/render/PictureTest.h"

namespace fernwick {
namespace {

using namespace engine;
using namespace engine::test;

class Outline : public PictureTest {
protected:
    /// A blue cube of 2 m with a red outline some three pixels wide, past its first frame.
    static OutlineRenderer& SpawnCube(std::string_view settings = "{}", std::string kind = "OutlineRenderer") {
        // The mesh sits on the child "Shape" and the outline on the parent, so a test can move or
        // swap the shape without touching the outline's own object.
        Data description = Data::Parse(R"({"children": {"Shape": {"scale": 2, "components": {"MeshRenderer": {
            "mesh": "primitives#cube", "material": "materials/unlit", "properties": {"_BaseColor": "#0000ff"}}}}}})");
        // The caller's settings are laid over the defaults: {"outlineWidth": 11} changes the width
        // and keeps the red.
        const Data outline =
            Data::Merge(Data::Parse(R"({"outlineColor": "#ff0000", "outlineWidth": 10})"), Data::Parse(settings));
        SceneObject& cube = Spawn(description.Set("components", Data().Set(kind, outline)).ToString());
        RunFrames();
        // The lookup asks for OutlineRenderer also when `kind` is "OutlineRendererAlternative", so
        // it relies on that component being found by this type.
        return *cube.GetComponent<OutlineRenderer>();
    }

    /// Whether any of the cube's pixels touches the background.
    static bool HasGap(const Bitmap& picture) {
        // Both loops leave out the border pixels, so that the eight neighbours read below lie
        // inside the picture.
        for (int y = 1; y + 1 < picture.height; ++y) {
            for (int x = 1; x + 1 < picture.width; ++x) {
                if (!Shows(picture.Pixel(x, y), Color::Blue)) continue;
                // Walks the 3 by 3 block around the pixel: i = 5 gives the offset (1, 0), and i =
                // 4 the blue pixel itself, which can't count as black.
                for (int i = 0; i < 9; ++i) {
                    if (Shows(picture.Pixel(x + i % 3 - 1, y + i / 3 - 1), Color::Black)) return true;
                }
            }
        }
        return false;
    }

    // Counts the entries of all outlines together, including one that is still fading out.
    static int Listed() { return OutlineRenderingManager::Instance().ActiveElements().Lenght(); }

    // The cube reaches from -1 to 1, so this point lies 5 cm outside its right face, within the
    // outline.
    static constexpr Vec3 Edge{1.05f, 0, 0};
};

TEST_F(Outline, SurroundsHardEdgesWithoutAGapAndLeavesTheObjectClear) {
    for (const char* kind : {"OutlineRenderer", "OutlineRendererAlternative"}) {
        OutlineRenderer& outline = SpawnCube("{}", kind);
        // Turned so that several faces meet in view; outlines pushed out along separate face
        // normals would split at such edges.
        outline.Owner().SetRotation(Euler(25, 40, 10));
        // Without an outline the cube borders on the black background, which proves that HasGap
        // can find a gap before its absence is tested.
        EXPECT_TRUE(HasGap(Rendering::Screenshot()));
        outline.Activate();
        EXPECT_FALSE(HasGap(Rendering::Screenshot())) << kind;
        EXPECT_TRUE(Shows(At({}), Color::Blue));
        // Also clears the picture for the next kind, whose cube appears in the same place.
        outline.Owner().SetActive(false);
        EXPECT_EQ(CountDifferences(Rendering::Screenshot(), Bitmap(ScreenSide, ScreenSide)), 0);
    }
}

TEST_F(Outline, FadesInAndOutAndKeepsOneEntryWhenSwitchedOnAgain) {
    OutlineRenderer& outline = SpawnCube(R"({"useOutlineAnimation": true})");
    int activations = 0;
    outline.OnActivate.Add([&] { ++activations; });
    outline.Activate();
    // A second call while already active must not raise OnActivate again; the count of 2 at the
    // end is this start and the later restart.
    outline.Activate();
    // The expected colours fit an even fade of 12 frames: 6 of 12 give half the red, and 3 frames
    // of fading out leave 1 - 3/12 = 0.75. The waits of 13 frames in all go one past the end.
    RunFrames(6);
    EXPECT_TRUE(Shows(At(Edge), {0.5f, 0, 0}));
    RunFrames(7);
    EXPECT_TRUE(Shows(At(Edge), Color::Red));

    outline.Deactivate();
    RunFrames(3);
    EXPECT_TRUE(Shows(At(Edge), {0.75f, 0, 0}));
    // Switched on in the middle of fading out, while the old entry is still listed. That entry has
    // to be taken up again, or the list would hold two.
    outline.Activate();
    RunSeconds(1);
    EXPECT_EQ(Listed(), 1);
    EXPECT_TRUE(Shows(At(Edge), Color::Red));
    EXPECT_EQ(activations, 2);

    outline.Deactivate();
    RunFrames(13);
    EXPECT_EQ(Listed(), 0);
}

TEST_F(Outline, AHintsTintAndAHoverOutlineWorkTogether) {
    OutlineRenderer& hover = SpawnCube();
    OutlineRenderer& hint = hover.Owner().AddComponent<OutlineRenderer>();
    // Cloned because the tint colour is set on it next, and the loaded asset may be in use by
    // others.
    const Asset<Material> green = Assets::Load<Material>("materials/outline/outline_default_tint")->Clone();
    green->SetColor("_TintColor", Color::Green.WithAlpha(0.5f));
    hint.RenderersToOutline() = hover.RenderersToOutline();
    hint.SetOutlineGroup(100);
    hint.SetupTintOnly(green);
    // The hint takes over the mesh that the hover outline made in its first frame, instead of
    // making an equal one; the comparison of the two below depends on this.
    hint.CopyProcessedMeshFrom(&hover);
    hint.PrepareForTint();
    hint.Activate();
    hover.Activate();
    RunSeconds(0.5f);

    EXPECT_EQ(hint.ProcessedMesh(), hover.ProcessedMesh());
    // The hint was switched on first and yet comes second, so the order of activation doesn't
    // decide the place in the list.
    EXPECT_EQ(OutlineRenderingManager::Instance().ActiveElements()[0], &hover);
    EXPECT_TRUE(Shows(At(Edge), Color::Red));
    // Green at half alpha over blue: 0.5 * (0, 1, 0) + 0.5 * (0, 0, 1) = (0, 0.5, 0.5).
    EXPECT_TRUE(Shows(At({}), {0, 0.5f, 0.5f}));
}

TEST_F(Outline, AMeshGivenAfterTheFirstFrameIsOutlinedOnceSwitchedOn) {
    OutlineRenderer& outline = SpawnCube();
    MeshRenderer& shape = *outline.Owner().Find("Shape")->GetComponent<MeshRenderer>();
    // Already made from the cube during the first frame, before any activation, so it is out of
    // date once the renderer gets the sphere.
    const Asset<Mesh> cube = outline.ProcessedMesh();
    shape.SetSharedMesh(Assets::Load<Mesh>("primitives#sphere"));
    outline.Activate();
    EXPECT_NE(outline.ProcessedMesh(), cube);
    EXPECT_EQ(outline.ProcessedMesh()->VertexCount(), shape.SharedMesh()->VertexCount());
    const Asset<Mesh> sphere = outline.ProcessedMesh();
    outline.Deactivate();
    outline.Activate();
    EXPECT_EQ(outline.ProcessedMesh(), sphere) << "made again only when the mesh has changed";
}

TEST_F(Outline, IsMadeOfThePartsAsTheyArePlacedWhenFirstSwitchedOn) {
    OutlineRenderer& outline = SpawnCube();
    // The cube now reaches from -1.5 to 0.5. Its outline belongs at 1.05 - 0.5 = 0.55, and the old
    // place at 1.05 has to be empty, although the first frame ran with the cube in the middle.
    outline.Owner().Find("Shape")->SetLocalPosition({-0.5f, 0, 0});
    outline.Activate();
    RunFrames();
    EXPECT_TRUE(Shows(At(Edge - Vec3{0.5f, 0, 0}), Color::Red)) << "around the cube where it is now";
    EXPECT_TRUE(Shows(At(Edge), Color::Black));
}

TEST_F(Outline, OutlinesOfOneMeshInOnePlaceShareTheirMeshUntilOneChanges) {
    OutlineRenderer& first = SpawnCube();
    OutlineRenderer& second = SpawnCube();
    EXPECT_EQ(first.ProcessedMesh(), second.ProcessedMesh());
    MeshRenderer& shape = *first.Owner().Find("Shape")->GetComponent<MeshRenderer>();
    // Held to show that the second outline keeps this very mesh, so the first must take another
    // one rather than rewrite the shared one.
    const Asset<Mesh> cube = second.ProcessedMesh();
    shape.SetSharedMesh(Assets::Load<Mesh>("primitives#sphere"));
    first.Activate();
    second.Activate();
    EXPECT_EQ(first.ProcessedMesh()->VertexCount(), shape.SharedMesh()->VertexCount());
    EXPECT_EQ(second.ProcessedMesh(), cube);
}

TEST_F(Outline, ATintBehindObjectsShowsOnlyWhereItIsHidden) {
    SpawnCube(
        R"({"useOutline": false, "useTint": true, "tintColor": "#00ff00", "tintVisibilityMode": "BehindObjects"})")
        .Activate();
    // The quad stands between the camera and the right half of the cube, in front of its face at z
    // = -1. At x = 0.5 the tint has to show through the quad; at x = -0.5 the cube is in plain
    // view and stays blue.
    Spawn(
        R"({"position": [0.5, 0, -2], "components": {"MeshRenderer": {"mesh": "primitives#quad", "material": "materials/unlit"}}})");
    EXPECT_TRUE(Shows(At({0.5f, 0, 0}), Color::Green));
    EXPECT_TRUE(Shows(At({-0.5f, 0, 0}), Color::Blue));
}

TEST_F(Outline, FollowsASkinnedArm) {
    const auto mesh = std::make_shared<Mesh>(Primitives::Cube());
    // One bone with an identity bind pose: the whole cube follows the arm, and the pose of the
    // body's own object doesn't show.
    mesh->SetBindPoses({Mat4(1)});
    SceneObject& body = SceneObject::Create("Body");
    SceneObject& arm = SceneObject::Create("Arm", &body);
    SkinnedMeshRenderer& skin = body.AddComponent<SkinnedMeshRenderer>();
    skin.SetSharedMesh(mesh);
    skin.SetBones({arm});
    skin.SetSharedMaterial(Material::Create("shaders/unlit"));
    skin.Properties().SetColor("_BaseColor", Color::Blue);
    OutlineRenderer& outline = OutlineRenderer::AddNecessaryComponent(body);
    outline.SetOutlineWidth(10);
    outline.Activate();
    RunFrames();

    // The half turn reverses the sideways and upward normals. An outline that moved with the bone
    // but kept its normals unturned would be pushed inwards and leave a gap.
    arm.SetLocalPose({{1, 1, 0}, Euler(0, 0, 180)});
    EXPECT_FALSE(HasGap(Rendering::Screenshot()));
    // The cube of 1 m now reaches from 0.5 to 1.5, so 1.55 is just outside it. White is the colour
    // of an outline that was given none.
    EXPECT_TRUE(Shows(At({1.55f, 1, 0}), Color::White));
    // Just outside the cube's unposed place, where an outline that ignored the bone would show.
    EXPECT_TRUE(Shows(At({-0.55f, 0, 0}), Color::Black));
    // The extra attribute goes into a copy, so other users of the source mesh don't get it.
    EXPECT_FALSE(mesh->Has(VertexAttribute::TexCoord4));
}

TEST_F(Outline, RenderersOfOneMeshShareTheOutlinedCopy) {
    const auto body = std::make_shared<Mesh>(Primitives::Cube());
    // Equal to `body` in content but a separate object: sharing goes by which mesh it is, not by
    // what it contains.
    const auto other = std::make_shared<Mesh>(Primitives::Cube());
    std::vector<Ref<SkinnedMeshRenderer>> skins;
    for (const Asset<Mesh>& mesh : {body, body, other}) {
        SkinnedMeshRenderer& skin = SceneObject::Create("Guest").AddComponent<SkinnedMeshRenderer>();
        skin.SetSharedMesh(mesh);
        PrepareRendererForOutline(skin);
        skins.emplace_back(skin);
    }
    EXPECT_TRUE(skins[0]->SharedMesh()->Has(VertexAttribute::TexCoord4));
    EXPECT_EQ(skins[0]->SharedMesh(), skins[1]->SharedMesh());
    EXPECT_NE(skins[0]->SharedMesh(), skins[2]->SharedMesh());
    EXPECT_FALSE(body->Has(VertexAttribute::TexCoord4));
}

TEST_F(Outline, EqualSettingsShareAFillButOtherKindsAndLookalikeKeysDoNot) {
    OutlineRenderer& first = SpawnCube(R"({"outlineGroup": 1, "outlineWidth": 11})");
    OutlineRenderer& twin = SpawnCube(R"({"outlineGroup": 1, "outlineWidth": 11})");
    EXPECT_EQ(first.OutlineMaterial(), twin.OutlineMaterial());
    // Group 1 with width 11 and group 11 with width 1 both read "111" when run together, so a key
    // without a separator would mix them up.
    EXPECT_NE(first.OutlineMaterial(), SpawnCube(R"({"outlineGroup": 11, "outlineWidth": 1})").OutlineMaterial());
    // Same settings but another kind. Were the material shared, this one could switch on a keyword
    // that the first must not have.
    SpawnCube(R"({"outlineGroup": 1, "outlineWidth": 11})", "OutlineRendererAlternative");
    EXPECT_FALSE(first.OutlineMaterial()->IsKeywordEnabled("USE_UV4"));

    first.Activate();
    // The twin is never switched on; its colour shows on the first outline because they share one
    // material.
    twin.SetOutlineColor(Color::Green);
    EXPECT_TRUE(Shows(At(Edge), Color::Green));
    // An override belongs to one outline and lies over the shared colour. Clearing it brings back
    // the green set through the twin, not the red of the start.
    first.SetOutlineColorOverride(Color::Yellow);
    EXPECT_TRUE(Shows(At(Edge), Color::Yellow));
    first.ClearOutlineColorOverride();
    EXPECT_TRUE(Shows(At(Edge), Color::Green));
}

TEST_F(Outline, DestroyedHighlightsLeaveTheListAlsoWithTheirScene) {
    for (int i = 0; i < 12; ++i) SpawnCube().Activate();
    OutlineRenderingManager::Instance().ActiveElements()[3]->Owner().Destroy();
    RunFrames(2);
    EXPECT_EQ(Listed(), 11);

    WriteContent("scenes/Empty.json", "{}");
    Scenes::LoadNow("Empty");
    RunFrames();
    EXPECT_EQ(Listed(), 0);
}

TEST_F(Outline, ShowsOnlyOnTheMainCameraAndWhileItsPassIsOn) {
    SpawnCube().Activate();
    EXPECT_FALSE(PipelineFeatureToggler::SetFeatureActive("outlinerenderingpass", false));
    // The result says whether a pass of that name was found, not whether it is now on. The
    // lower-case name above finds none, so that call changes nothing.
    EXPECT_TRUE(PipelineFeatureToggler::SetFeatureActive("OutlineRenderingPass", false));
    EXPECT_TRUE(Shows(At(Edge), Color::Black));
    EXPECT_TRUE(PipelineFeatureToggler::SetFeatureActive<OutlineRenderingPass>(true));
    EXPECT_TRUE(Shows(At(Edge), Color::Red));
    // Without its tag the camera no longer counts as the main one, and the pass leaves it out.
    camera->Owner().SetTag("");
    EXPECT_TRUE(Shows(At(Edge), Color::Black));
}

TEST_F(Outline, WithoutAMeshItSaysSoAndDrawsNothing) {
    // Set up before the spawn, so that it is in place when the outline reports the error.
    const ExpectedError expected("[OutlineRenderer] Meshes not found. Initialization failed.");
    SceneObject& empty =
        Spawn(R"({"components": {"MeshRenderer": {}, "OutlineRenderer": {"autoActivateOnStart": true}}})");
    RunFrames(2);
    EXPECT_TRUE(empty.GetComponent<OutlineRenderer>()->IsActive());
    EXPECT_TRUE(Shows(At({}), Color::Black));
}

TEST_F(Outline, NormalsMeetAtCornersAndLeadOutwardsWhereTheyCancel) {
    const Mesh cube(Primitives::Cube());
    const std::vector<Vec3> smooth = CreateOutlineNormals(cube);
    // Each corner of the cube joins three faces, and the mean of their normals points from the
    // centre through the corner, so the normalised position is the expected value.
    for (size_t i = 0; i < smooth.size(); ++i) EXPECT_TRUE(Near(smooth[i], Normalized(cube.Contents().Positions()[i])));

    const Asset<Mesh> quad = Assets::Load<Mesh>("primitives#quad");
    Mesh sheet;
    // The second quad is mirrored in z, so the two normals at every corner cancel. What remains is
    // the way out from the middle: (-1, -1, 0) for the corner at (-0.5, -0.5, 0).
    CreateSingleMeshBatch(std::array{quad, quad}, std::array{Mat4(1), Trs({}, {}, {1, 1, -1})}, Mat4(1), sheet, {});
    EXPECT_TRUE(Near(CreateOutlineNormals(sheet)[0], Normalized(Vec3(-1, -1, 0))));
}

TEST_F(Outline, MergingPlacesMeshesInTheParentsSpace) {
    const Asset<Mesh> quad = Assets::Load<Mesh>("primitives#quad");
    const std::array meshes{quad, quad, std::make_shared<Mesh>()};
    // The negative x scale mirrors the second quad, which reverses the winding of its triangles
    // unless the merge turns them back.
    const std::array places{Trs({5, 0, 0}, Euler(0, 90, 0)), Trs({5, 3, 0}, {}, {-2, 1, 1}), Mat4(1)};
    const Mat4 worldToParent = InverseTrs({5, 0, 0}, {});
    Mesh merged;
    CreateSingleMeshBatch(meshes, places, worldToParent, 2, merged, {.batchOnlyBaseAttributes = true});
    EXPECT_EQ(merged.TriangleCount(), 4);
    EXPECT_EQ(merged.Contents().layout.Attributes().size(), 2u);
    // Seen from the parent at x = 5, the first quad stands upright along z, up to 0.5; the second
    // is centred at (0, 3, 0), 2 m wide and 1 m high. Together that gives (1, 3.5, 0.5).
    EXPECT_TRUE(Near(merged.LocalBounds().Max(), {1, 3.5f, 0.5f}));
    MeshData wound = merged.Contents();
    // Normals worked out anew from the winding have to agree with the merged ones; vertex 7
    // belongs to the mirrored quad.
    wound.RecalculateNormals();
    EXPECT_TRUE(Near(merged.Contents().Normals()[0], Vector::Left));
    EXPECT_TRUE(Near(merged.Contents().Normals()[7], wound.Normals()[7]));

    // The version shows whether the mesh was written. The next call also takes in the third mesh,
    // which has no vertices yet, and has to leave the earlier result alone.
    const uint64_t version = merged.Version();
    CreateSingleMeshBatch(meshes, places, worldToParent, merged, {});
    EXPECT_EQ(merged.Version(), version);
    // A merge away from the main thread is refused. The exception is caught inside the thread,
    // since one that escaped would end the program, and join() finishes the thread before `merged`
    // is used again.
    std::jthread([&] {
        EXPECT_THROW(CreateSingleMeshBatch(meshes, places, {}, merged, {}), std::invalid_argument);
    }).join();

    CreateSingleMeshBatch(meshes, places, {}, 1, merged, {.batchSimplifiedMesh = true, .compressAllAttributes = true});
    EXPECT_EQ(merged.Contents().layout.Stride(), 20);
    for (const auto& [count, format] : {std::pair{65534, IndexFormat::UInt16}, {65535, IndexFormat::UInt32}}) {
        // The two quads bring 4 vertices each, so the third mesh fills up the rest: 65534 - 8 =
        // 65526. The change to 32 bits comes at 65535 vertices, although the highest index, 65534,
        // would still fit into 16.
        meshes[2]->Edit().Write(VertexAttribute::Position, std::vector<Vec3>(count - 8));
        CreateSingleMeshBatch(meshes, places, {}, merged, {});
        EXPECT_EQ(merged.Contents().indexFormat, format);
    }
}

}  // namespace
}  // namespace fernwick
