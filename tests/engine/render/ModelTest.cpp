/*
 * Writes small glTF models, and damaged files of several kinds, and checks how they load, draw,
 * bend and let go of their vertices. The fixture builds a document around a list of nodes, writes
 * it with its binary buffer and spawns it; the tests then look at pixels at points in the world,
 * or ask meshes and renderers for their state. The small models share one path, so a load or a
 * second read sees whatever was written last. Order matters in many tests: a draw gives a mesh to
 * the device, and its contents may then be gone until they are asked for again.
 */
#include "RenderFixture.h"
#include "engine/jobs/Jobs.h"
#include "engine/render/mesh/Skin.h"
#include "engine/render/model/Model.h"
#include "engine/render/model/ModelReader.h"
#include "engine/render/pipeline/Rendering.h"
#include "engine/render/renderers/LodGroup.h"
#include "engine/render/renderers/SkinnedMeshRenderer.h"
#include "support/AllocationCounter.h"

namespace engine::test {
namespace {

/// A triangle that faces glTF's -Z, with a corner at its +X, bound to one bone at (1, 0, 0), with a shape that lifts
/// the top corner.
class Models : public PictureTest {
protected:
    // The length is passed along because 0.0f is made of zero bytes, at which a plain C string
    // would end. The bytes keep the machine's own order, which has to be little-endian to match
    // glTF.
    static std::string Floats(std::initializer_list<float> values) {
        return {reinterpret_cast<const char*>(values.begin()), values.size() * sizeof(float)};
    }

    // Puts the given nodes into a fixed document. The scene's root is node 0 and the skin's only
    // joint is node 2, so a test that uses the skin needs its bone third in the list. The
    // accessors lie end to end in the buffer: 36 bytes each for positions, colours and shape
    // offsets, 64 for the matrix, 48 for weights and 12 for joints, 232 in all.
    static Data Document(std::string_view nodes) {
        Data document = Data::Parse(R"({
            "asset": {"version": "2.0"}, "scenes": [{"nodes": [0]}],
            "buffers": [{"uri": "thing.bin", "byteLength": 232}],
            "bufferViews": [{"buffer": 0, "byteLength": 232}],
            "accessors": [
                {"bufferView": 0, "componentType": 5126, "type": "VEC3", "count": 3},
                {"bufferView": 0, "componentType": 5126, "type": "VEC3", "count": 3, "byteOffset": 36},
                {"bufferView": 0, "componentType": 5126, "type": "VEC3", "count": 3, "byteOffset": 72},
                {"bufferView": 0, "componentType": 5126, "type": "MAT4", "count": 1, "byteOffset": 108},
                {"bufferView": 0, "componentType": 5126, "type": "VEC4", "count": 3, "byteOffset": 172},
                {"bufferView": 0, "componentType": 5121, "type": "VEC4", "count": 3, "byteOffset": 220}],
            "materials": [{"name": "materials/unlit"},
                          {"name": "Paint", "pbrMetallicRoughness": {"baseColorFactor": [0, 0.214, 1, 1]}}],
            "meshes": [
                {"primitives": [{"attributes": {"POSITION": 0, "COLOR_0": 1}, "material": 0}]},
                {"primitives": [{"attributes": {"POSITION": 0}, "material": 1}]},
                {"primitives": [{"attributes": {"POSITION": 0, "COLOR_0": 1, "WEIGHTS_0": 4, "JOINTS_0": 5},
                                 "targets": [{"POSITION": 2}], "material": 0}], "extras": {"targetNames": ["Lift"]}}],
            "skins": [{"joints": [2], "inverseBindMatrices": 3}]})");
        return document.Set("nodes", Data::Parse(nodes));
    }

    // The parts are joined in the order of Document's accessors, whose offsets depend on it. glTF
    // stores a matrix column by column, so the last four of the 16 numbers move by -1 along X,
    // which undoes the bone's rest position and leaves the resting skin where its vertices are.
    // The twelve zero bytes are four joint indices for each corner, and each corner has its whole
    // weight on the first.
    void WriteModel(const Data& document) const {
        WriteContent("models/thing.gltf", document.ToString());
        WriteContent("models/thing.bin", Floats({0, 0, 0, 0, 1, 0, 1.5f, 0, 0}) +
                                             Floats({1, 0.214f, 0, 1, 0.214f, 0, 1, 0.214f, 0}) +
                                             Floats({0, 0, 0, 0, 0.8f, 0, 0, 0, 0}) +
                                             Floats({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -1, 0, 0, 1}) +
                                             Floats({1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}) + std::string(12, '\0'));
    }

    // The corners' colour as it is shown: glTF's vertex colours are linear, and 0.214 there is
    // about 0.5 in sRGB.
    static constexpr Color Orange{1, 0.5f, 0};

    /// A one-bone body, its hips a metre to the side, in the scene.
    SceneObject& SpawnBody() const {
        // Mirrored on loading, Hips rests at x = -1, and the body covers x from -1.5 to 0 and y
        // from 0 to 1.
        WriteModel(Document(R"([{"children": [1, 2]}, {"name": "Body", "mesh": 2, "skin": 0},
                                {"name": "Hips", "translation": [1, 0, 0]}])"));
        return Spawn(R"({"model": "models/thing"})");
    }

    /// Draws the body's mesh as the crowd is drawn, bent by the graphics card: the device then has the mesh, which
    /// lets its vertices go.
    static void DrawOnTheDevice(const SkinnedMeshRenderer& body) {
        RenderTexture target({.width = 8, .height = 8, .depth = true});
        CommandBuffer commands;
        commands.SetRenderTarget(&target, 0);
        // No deformed mesh is passed, so it is the shared mesh itself that goes to the device.
        commands.Draw({.mesh = body.SharedMesh().get(), .material = body.SharedMaterials()[0].get()});
        Rendering::Execute(commands);
    }
};

// X changes its sign on the way in: the corner at 1.5 lands at -1.5, so (-0.5, 0.2) is covered and
// (0.5, 0.2) is not. Lid goes from (1, 2, 3) to (-1, 2, 3), and its quarter turn about Y runs the
// other way, which takes forward to the left.
TEST_F(Models, AreMirroredIntoTheEnginesAxesAndKeepTheirFronts) {
    WriteModel(Document(R"([{"name": "Root", "mesh": 0, "children": [1], "extras": {"tag": "Thing", "artist": "Sam"}},
        {"name": "Lid", "mesh": 1, "translation": [1, 2, 3], "rotation": [0, 0.70710678, 0, 0.70710678]}])"));
    // Lid is reached by its name and switched off, so the picture shows Root alone, while Find
    // still returns Lid below.
    SceneObject& thing = Spawn(R"({"model": "models/thing", "children": {"Lid": {"active": false}}})");

    const Bitmap picture = Rendering::Screenshot();
    EXPECT_TRUE(Shows(At(picture, {-0.5f, 0.2f, 0}), Orange));
    EXPECT_TRUE(Shows(At(picture, {0.5f, 0.2f, 0}), Color::Black));
    EXPECT_EQ(thing.Tag(), "Thing");

    const Ref<MeshRenderer> lid = thing.Find("Lid")->GetComponent<MeshRenderer>();
    EXPECT_TRUE(Near(lid->Owner().Position(), {-1, 2, 3}));
    EXPECT_TRUE(Near(lid->Owner().Forward(), Vector::Left));
    // The document has no normals, so these are made on loading. They are in the mesh's own space,
    // hence Back in spite of Lid's rotation.
    EXPECT_TRUE(Near(lid->SharedMesh()->Contents().Normals()[0], Vector::Back));
    // The base colour factor is linear too, so its 0.214 reads back as 0.5.
    EXPECT_TRUE(Shows(lid->SharedMaterial()->GetColor("_BaseColor"), {0, 0.5f, 1}));
    EXPECT_EQ(lid->SharedMesh(), Assets::Load<Mesh>("models/thing#Lid"));
}

// Own and Shared both use entries named materials/unlit, but only Own's entry gives a colour. Own
// must get that colour without a change to the common asset, which Shared goes on using as it is.
TEST_F(Models, AMaterialTakesTheColoursThatItsExtrasGive) {
    Data document = Document(R"([{"name": "Root", "children": [1, 2]}, {"name": "Own", "mesh": 3},
        {"name": "Shared", "mesh": 0}])");
    Data materials = document["materials"];
    // Pushed behind two materials and three meshes, the new ones get the indices 2 and 3, by which
    // the new mesh and the node Own refer to them.
    materials.Push(Data::Parse(R"({"name": "materials/unlit", "extras": {"colors": {"_SkinColor": "#C08060"}}})"));
    Data meshes = document["meshes"];
    meshes.Push(Data::Parse(R"({"primitives": [{"attributes": {"POSITION": 0}, "material": 2}]})"));
    WriteModel(document.Set("materials", materials).Set("meshes", meshes));
    SceneObject& thing = Spawn(R"({"model": "models/thing"})");
    const Asset<Material> own = thing.Find("Own")->GetComponent<Renderer>()->SharedMaterial();
    EXPECT_EQ(own->GetColor("_SkinColor").ToHex(), "#C08060");
    EXPECT_EQ(thing.Find("Shared")->GetComponent<Renderer>()->SharedMaterial(),
              Assets::Load<Material>("materials/unlit"));
}

// The LodGroup is given a distance but no levels, which come from the endings _LOD0 and _LOD1. The
// camera is more than 4 away, so level 1 is current and the renderer of level 0 is not visible.
TEST_F(Models, NumberedSiblingsBecomeDetailLevels) {
    WriteModel(
        Document(R"([{"children": [1, 2]}, {"name": "Body_LOD0", "mesh": 0}, {"name": "Body_LOD1", "mesh": 1}])"));
    SceneObject& thing = Spawn(R"({"model": "models/thing", "components": {"LodGroup": {"distances": [4]}}})");
    camera->SetOrthographic(false);
    RunFrames();
    EXPECT_EQ(thing.GetComponent<LodGroup>()->CurrentLevel(), 1);
    EXPECT_FALSE(thing.Find("Body_LOD0")->GetComponent<Renderer>()->IsVisible());
}

// Seen from the bone at rest, the corners are (1, 0), (1, 1) and (-0.5, 0). With the bone at (0,
// -1) they come to (1, -1), (1, 0) and (-0.5, -1), so (0.8, -0.8) is covered and (0.9, 0.3) lies
// above the triangle. The full shape raises the top corner by 0.8 to (1, 0.8), and then (0.9, 0.3)
// is covered as well.
TEST_F(Models, ASkinFollowsItsBonesAndShapesAndSoDoesItsClone) {
    WriteModel(Document(R"([{"children": [1, 2]}, {"name": "Body", "mesh": 2, "skin": 0},
                            {"name": "Hips", "translation": [1, 0, 0]}])"));
    SceneObject& original = Spawn(R"({"model": "models/thing"})");
    EXPECT_TRUE(Shows(At({-0.5f, 0.2f, 0}), Orange));
    SceneObject& thing = original.Clone();
    // Whatever is drawn from here on comes from the clone, bent by its own Hips.
    original.SetActive(false);
    const Ref<SkinnedMeshRenderer> body = thing.GetComponentInChildren<SkinnedMeshRenderer>();

    // The object is out of view, as a ragdoll's often is, while its bones are not.
    thing.SetPosition({40, 0, 0});
    // Set in world space, because the bone's parent has just moved 40 to the side.
    thing.Find("Hips")->SetWorldPose({{0, -1, 0}, IdentityRotation});
    EXPECT_TRUE(Shows(At({0.8f, -0.8f, 0}), Orange));
    EXPECT_TRUE(Shows(At({0.9f, 0.3f, 0}), Color::Black));
    body->SetBlendShapeWeight(body->BlendShapeIndex("Lift"), 100);
    EXPECT_TRUE(Shows(At({0.9f, 0.3f, 0}), Orange));

    // The quarter turn takes the bone's +X to -Z. The lifted corner, (1, 1.8, 0) from the bone,
    // becomes (0, 1.8, -1), and with the bone at y = -1 that is (0, 0.8, -1) in the world. The
    // normal turns from Back to Left in the same way.
    thing.Find("Hips")->SetRotation(Euler(0, 90, 0));
    Mesh baked;
    body->BakeMesh(baked);
    // Baked positions are relative to the object, which stands at x = 40, so they must pass
    // through its transform before they are compared with a point in the world.
    EXPECT_TRUE(Near(thing.TransformPoint(baked.Contents().Positions()[1]), {0, 0.8f, -1}));
    EXPECT_TRUE(Near(baked.Contents().Normals()[1], Vector::Left));
    EXPECT_TRUE(body->WorldBounds().Contains({0, 0.8f, -1}));
    // The pose is already in the baked vertices, so no bone indices remain that could bend them a
    // second time.
    EXPECT_FALSE(baked.Has(VertexAttribute::BlendIndices));
}

// After each change body is simply asked again, so bounds that it remembered for too long would
// differ from those of afresh. Centre and extents are compared exactly, without a tolerance.
TEST_F(Models, ASkinsBoundsAskedAgainFollowWhateverHasChangedSince) {
    WriteModel(Document(R"([{"children": [1, 2]}, {"name": "Body", "mesh": 2, "skin": 0},
                            {"name": "Hips", "translation": [1, 0, 0]}])"));
    SceneObject& thing = Spawn(R"({"model": "models/thing"})");
    const Ref<SkinnedMeshRenderer> body = thing.GetComponentInChildren<SkinnedMeshRenderer>();
    SceneObject& hips = *thing.Find("Hips");
    // Given the same mesh and bones anew before each question, so that it works its bounds out afresh.
    SkinnedMeshRenderer& afresh = body->Owner().AddComponent<SkinnedMeshRenderer>();
    const auto expectFresh = [&](std::string_view change) {
        afresh.SetSharedMesh(body->SharedMesh());
        afresh.SetBones(body->Bones());
        const Bounds known = body->WorldBounds();
        EXPECT_EQ(known.center, afresh.WorldBounds().center) << change;
        EXPECT_EQ(known.extents, afresh.WorldBounds().extents) << change;
    };
    expectFresh("nothing");
    const Bounds first = body->WorldBounds();
    hips.SetPosition({0, 3, 0});
    expectFresh("a move of the bone");
    // Two renderers that both ignored the bone would agree as well, so the bounds must also be
    // seen to move.
    EXPECT_NE(body->WorldBounds().center, first.center);
    hips.SetLocalScale(Vec3(2));
    expectFresh("a bigger bone");
    thing.SetPosition({5, 0, 0});
    expectFresh("a move of the whole");
    const Ref<SceneObject> other = Spawn(R"({"name": "Other"})");
    body->SetBones({other});
    expectFresh("other bones");
    other->Destroy();
    // Lets the destruction take effect before the bounds are asked for.
    RunFrames();
    expectFresh("the end of its bone");
    body->SharedMesh()->SetLocalBounds({{0, 9, 0}, {1, 1, 1}});
    expectFresh("new bounds of the mesh, which a skin without its bones falls back on");
    // The object stands at (5, 0, 0), so the centre of the mesh's new bounds comes out at (5, 9,
    // 0).
    EXPECT_TRUE(body->WorldBounds().Contains(thing.TransformPoint({0, 9, 0})));
}

// Returns the message of a load that fails. Only ContentError is caught, so an exception of
// another kind still fails the test. A load that succeeds returns words that hold none of the
// causes looked for, and the caller's expectation then fails with a readable text.
template <class T>
std::string FailureOf(std::string_view address) {
    try {
        Assets::Load<T>(address);
    } catch (const ContentError& error) {
        return error.what();
    }
    return "it loaded";
}

TEST_F(Models, AMeshDrawnOnceIsHeldOnlyByTheDeviceAndReadAgainAsItWasUnlessEdited) {
    WriteModel(Document(R"([{"name": "Root", "mesh": 0, "children": [1]}, {"name": "Lid", "mesh": 1}])"));
    const Asset<Mesh> root = Assets::Load<Mesh>("models/thing#Root");
    const Asset<Mesh> lid = Assets::Load<Mesh>("models/thing#Lid");
    const std::vector<Vec3> positions = root->Contents().Positions();
    const uint64_t version = root->Version();
    SceneObject& thing = Spawn(R"({"model": "models/thing"})");
    EXPECT_TRUE(Shows(At({-0.5f, 0.2f, 0}), Orange));
    EXPECT_FALSE(root->HoldsContents());
    // Both counts stay known while the vertices themselves are gone.
    EXPECT_EQ(root->VertexCount(), 3);
    EXPECT_EQ(root->IndexCount(), 3);

    // This call reads the vertices from the file again. The version must not change with it, since
    // nothing differs from what the device already has.
    EXPECT_EQ(root->Contents().Positions(), positions);
    EXPECT_EQ(root->Version(), version);
    // The file knows nothing of this edit, so letting go of lid's vertices after the next draw
    // would lose it. That draw also leaves root the contents it has just read again.
    lid->Edit().Set(VertexAttribute::Position, 0, Vec4(0, -1, 0, 0));
    thing.SetPosition({0, 0, 1});
    EXPECT_TRUE(Shows(At({-0.5f, 0.2f, 1}), Orange));
    EXPECT_TRUE(root->HoldsContents());
    EXPECT_TRUE(lid->HoldsContents());

    // Damaged under the game, the file gives nothing that would not match what the device holds.
    root->LetGoOfContents();
    WriteContent("models/thing.gltf", "{}");
    // Declared ahead of the call to Contents, because it is that call which tries the broken file
    // and reports the error. The data it returns still has three vertices and three indices, the
    // counts that the device has.
    const ExpectedError error("cannot be read again");
    EXPECT_EQ(root->Contents().vertexCount, 3);
    EXPECT_EQ(root->Contents().IndexCount(), 3);
}

TEST_F(Models, AShapedRestPoseIsHeldOnlyByTheDeviceAndMadeAgainForAChangeWithoutNewMemory) {
    WriteModel(Document(R"([{"children": [1, 2]}, {"name": "Body", "mesh": 2, "skin": 0},
                            {"name": "Hips", "translation": [1, 0, 0]}])"));
    SceneObject& thing = Spawn(R"({"model": "models/thing"})");
    SkinnedMeshRenderer& body = *thing.GetComponentInChildren<SkinnedMeshRenderer>();
    const int lift = body.BlendShapeIndex("Lift");
    // As the crowd draws it: the model's mesh, its positions and normals from the shaped pose.
    RenderTexture target({.width = 8, .height = 8, .depth = true});
    const auto draw = [&] {
        // Asking for the pose brings it up to date with the weights, so this comes before the draw
        // call that carries its address.
        const Mesh* shaped = body.ShapedRestPose();
        CommandBuffer commands;
        commands.SetRenderTarget(&target, 0);
        commands.Draw(
            {.mesh = body.SharedMesh().get(), .material = body.SharedMaterials()[0].get(), .deformed = shaped});
        Rendering::Execute(commands);
        return shaped;
    };

    body.SetBlendShapeWeight(lift, 100);
    // The reference is used to the end of the test, which relies on the renderer remaking its pose
    // in this same mesh.
    const Mesh& shaped = *draw();
    EXPECT_FALSE(shaped.HoldsContents());
    EXPECT_EQ(shaped.VertexCount(), 3);
    const std::vector<Vec3> lifted = shaped.Contents().Positions();
    EXPECT_GT(lifted[1].y, body.SharedMesh()->Contents().Positions()[1].y);
    draw();

    // Half the weight puts the top corner at 1.4 instead of 1.8, so the positions differ from the
    // lifted ones. Back at 100 they must match exactly, so nothing may add up from one remaking to
    // the next.
    for (const float weight : {50.f, 100.f}) {
        const uint64_t version = shaped.Version();
        body.SetBlendShapeWeight(lift, weight);
        // Starts counting after the weight is set, so that only the remaking of the pose is
        // measured.
        const AllocationCounter allocations;
        body.ShapedRestPose();
        EXPECT_EQ(allocations.Count(), 0u) << weight;
        EXPECT_NE(shaped.Version(), version) << weight;
        EXPECT_EQ(shaped.Contents().Positions() == lifted, weight == 100) << weight;
        draw();
        EXPECT_FALSE(shaped.HoldsContents()) << weight;
    }
}

TEST_F(Models, ASkinFirstBentHereAfterTheDeviceHasItsMeshLetsTheVerticesGoAgain) {
    SceneObject& thing = SpawnBody();
    SkinnedMeshRenderer& body = *thing.GetComponentInChildren<SkinnedMeshRenderer>();
    const Asset<Mesh> mesh = body.SharedMesh();
    DrawOnTheDevice(body);
    // If the vertices were still held here, the later checks would not show that a bend lets them
    // go again.
    ASSERT_FALSE(mesh->HoldsContents());

    // Then bent here, as x-ray glasses or an outline draw it, frame after frame, from the skin's own rest pose and
    // weights, whatever the bones and shapes do.
    SceneObject& hips = *thing.Find("Hips");
    const Vec3 rest = hips.Position();
    hips.SetWorldPose({{0, -1, 0}, IdentityRotation});
    EXPECT_TRUE(Shows(At({0.8f, -0.8f, 0}), Orange));
    EXPECT_TRUE(Shows(At({0.9f, 0.3f, 0}), Color::Black));
    EXPECT_FALSE(mesh->HoldsContents());
    body.SetBlendShapeWeight(body.BlendShapeIndex("Lift"), 100);
    EXPECT_TRUE(Shows(At({0.9f, 0.3f, 0}), Orange));
    // At rest the triangle lies above y = 0 and left of x = 0 again, so the place it had moved to
    // is black. Lift is still on, but (-0.5, 0.2) is covered with or without it.
    hips.SetPosition(rest);
    EXPECT_TRUE(Shows(At({-0.5f, 0.2f, 0}), Orange));
    EXPECT_TRUE(Shows(At({0.8f, -0.8f, 0}), Color::Black));
    EXPECT_FALSE(mesh->HoldsContents());
}

TEST_F(Models, ABentPoseLetGoTakesTheDevicesCopyWithItAndIsBentAgainForTheNextDraw) {
    SceneObject& thing = SpawnBody();
    SkinnedMeshRenderer& body = *thing.GetComponentInChildren<SkinnedMeshRenderer>();
    SceneObject& hips = *thing.Find("Hips");
    // What the renderer hands over to be drawn, as the glasses' pass has it drawn.
    struct Sink final : IDrawSink {
        // Keeps the last call only, which is enough for a mesh with a single material.
        void Draw(const DrawCall& draw) override { call = draw; }
        DrawCall call;
    } sink;
    RenderTexture target({.width = 8, .height = 8, .depth = true});
    const auto bend = [&] {
        body.Submit(sink, {});
        CommandBuffer commands;
        commands.SetRenderTarget(&target, 0);
        commands.Draw(sink.call);
        Rendering::Execute(commands);
        return sink.call.deformed;
    };

    hips.SetWorldPose({{0, -1, 0}, IdentityRotation});
    const Mesh& bent = *bend();
    // Copied, because letting go empties the mesh that bent refers to.
    const std::vector<Vec3> low = bent.Contents().Positions();
    ASSERT_NE(bent.OnDevice().state, nullptr);
    // The mesh object lives on with nothing in it, so bent can still be asked, and the next bend
    // fills the same object.
    body.LetGoOfBentPose();
    EXPECT_EQ(bent.OnDevice().state, nullptr);
    EXPECT_EQ(bent.VertexCount(), 0);

    // The bones have not moved since, and the next draw bends it again all the same.
    EXPECT_EQ(bend()->Contents().Positions(), low);
    EXPECT_NE(bent.OnDevice().state, nullptr);
    EXPECT_TRUE(Shows(At({0.8f, -0.8f, 0}), Orange));
}

TEST_F(Models, ASkinLaidOutAheadHoldsTheVerticesOnlyUntilTheBendThatItWasLaidOutFor) {
    SceneObject& thing = SpawnBody();
    SkinnedMeshRenderer& body = *thing.GetComponentInChildren<SkinnedMeshRenderer>();
    const Asset<Mesh> mesh = body.SharedMesh();
    DrawOnTheDevice(body);
    ASSERT_FALSE(mesh->HoldsContents());

    // Readied as a bruise's first point is on its way: the worker reads the vertices, which stay until the bend.
    body.LayOutSkinAhead();
    // Already true when the call returns, with no wait for the worker.
    EXPECT_TRUE(mesh->HoldsContents());
    // A second request may find the first still running and must not disturb it.
    body.LayOutSkinAhead();
    // Without this wait, the next line could ask about the layout before the worker has finished
    // it.
    Jobs::CompleteAll();
    EXPECT_TRUE(mesh->GetSkin().IsLaidOutForBending());
    EXPECT_TRUE(mesh->HoldsContents());

    // The first picture below is the bend that the vertices were kept for, and they go with it.
    thing.Find("Hips")->SetWorldPose({{0, -1, 0}, IdentityRotation});
    EXPECT_TRUE(Shows(At({0.8f, -0.8f, 0}), Orange));
    EXPECT_TRUE(Shows(At({0.9f, 0.3f, 0}), Color::Black));
    EXPECT_FALSE(mesh->HoldsContents());
}

TEST_F(Models, MeshesReadOnSeveralThreadsAtOnceAreThoseReadOneByOne) {
    // A guest of the club: many meshes, detail levels, a skin and blend shapes.
    const AssetAddress address = AssetAddress::Parse("models/people/guests/goth");
    const int workers = Jobs::WorkerCount();
    // Four workers on whatever machine, so that meshes can be read side by side. The former count
    // is put back right after the read, before a failed assertion can end the test.
    Jobs::SetWorkerCount(4);
    // The reader is used directly because Assets might return a model that was loaded earlier,
    // under another number of workers.
    const Asset<Model> model = ModelReader(address.path, address.Locate({".glb"})).Read();
    Jobs::SetWorkerCount(workers);

    std::vector<std::string> names;
    // A std::function, since the lambda has to call itself by name to walk the nested objects and
    // lists.
    const std::function<void(const Data&)> findMeshes = [&](const Data& data) {
        if (data.IsObject()) {
            for (const auto& [key, value] : data.Members()) {
                if (key == "mesh" && value.IsString()) {
                    // The mesh's name follows the '#'. Without one, find returns npos, and npos +
                    // 1 wraps round to 0, so the whole string is kept.
                    names.push_back(value.String().substr(value.String().find('#') + 1));
                } else {
                    findMeshes(value);
                }
            }
        } else if (data.IsArray()) {
            for (size_t i = 0; i < data.Size(); ++i) findMeshes(data[i]);
        }
    };
    findMeshes(model->Description());
    // If the walk found no names, the loop below would pass without comparing a thing.
    ASSERT_GT(names.size(), 2u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const Mesh& mesh = *model->FindMesh(name);
        // A copy, because the contents it is taken from are let go next.
        const MeshData atOnce = mesh.Contents();
        // Let go, a model's mesh is read again from its file on its own.
        mesh.LetGoOfContents();
        const MeshData& alone = mesh.Contents();
        EXPECT_EQ(atOnce.layout, alone.layout);
        EXPECT_EQ(atOnce.streams, alone.streams);
        EXPECT_EQ(atOnce.indices, alone.indices);
        EXPECT_EQ(atOnce.subMeshes, alone.subMeshes);
    }
}

TEST_F(Models, DamageIsReportedWithTheFileAndTheCause) {
    struct Case {
        // The nodes go into Document, the change is merged over the result, and the cause is a
        // piece of the message expected.
        std::string_view nodes, change, cause;
    };
    // A view of 40 bytes holds the 36 of the positions but not the colours, which end at 72. One
    // of 232 bytes that starts at 8 would end at 240, past the buffer's 232. In the last case the
    // indices are read from the bytes of floats, and 1.0f taken as an integer is 1065353216, far
    // beyond three vertices.
    const Case cases[] = {
        {R"([{"children": [0]}])", "{}", "below itself"},
        {R"([{"mesh": 9}])", "{}", "no mesh 9"},
        {R"([{"mesh": 2, "skin": 0}])", "{}", "no node 2"},
        {R"([{"mesh": 0}])", R"({"bufferViews": [{"buffer": 0, "byteLength": 40}]})", "too short"},
        // Several meshes are read at once, and a failure among them is the same.
        {R"([{"children": [1, 2]}, {"mesh": 0}, {"mesh": 1}])", R"({"bufferViews": [{"buffer": 0, "byteLength": 40}]})",
         "too short"},
        {R"([{"mesh": 0}])", R"({"bufferViews": [{"buffer": 0, "byteLength": 232, "byteOffset": 8}]})", "too short"},
        {R"([{"mesh": 0}])", R"({"meshes": [{"primitives": [{"attributes": {"NORMAL": 0}}]}]})", "no positions"},
        {R"([{"mesh": 0}])", R"({"meshes": [{"primitives": [{"attributes": {"POSITION": 0}, "indices": 1}]}],
            "accessors": [{"componentType": 5126, "type": "VEC3", "count": 3},
                          {"bufferView": 0, "componentType": 5125, "type": "SCALAR", "count": 6}]})",
         "missing vertex"},
    };
    for (const Case& damage : cases) {
        // Each case writes over the same files and loads the same address, so a failure must not
        // be remembered from one case to the next.
        WriteModel(Data::Merge(Document(damage.nodes), Data::Parse(damage.change)));
        const std::string message = FailureOf<Model>("models/thing");
        EXPECT_NE(message.find("models/thing.gltf"), message.npos) << message;
        EXPECT_NE(message.find(damage.cause), message.npos) << message;
    }

    // The header announces 65535 bytes, but the file has 32. Its length of 12 is passed because
    // the literal contains zero bytes.
    WriteContent("models/cut.glb", std::string("glTF\2\0\0\0\xff\xff\0\0", 12) + std::string(20, 'x'));
    EXPECT_NE(FailureOf<Model>("models/cut").find("cut.glb: damaged model"), std::string::npos);
    // A PNG signature with no chunk after it, so the file is recognised but holds no picture.
    WriteContent("textures/cut.png", "\x89PNG\r\n\x1a\n");
    EXPECT_NE(FailureOf<Texture>("textures/cut").find("cut.png: damaged picture"), std::string::npos);
    // The property is spelt unlike _BaseColor, and the message has to name it as written.
    WriteContent("materials/slip.json", R"({"shader": "shaders/toon", "properties": {"_BaseColour": "#fff"}})");
    EXPECT_NE(FailureOf<Material>("materials/slip").find("_BaseColour"), std::string::npos);
}

}  // namespace
}  // namespace engine::test
