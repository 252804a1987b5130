/*
 * Checks a skinner that takes over the drawing of skinned renderers and keeps their bones in one
 * array. Pictures it draws are compared with those the engine makes of the same pose, and its bone
 * offsets, matrices and draw counts are read directly. Renderers join when they are initialised or
 * enabled and leave when disabled, after which the engine draws them again. Matrices are brought
 * up to date when a picture is drawn, so the tests move bones, take a screenshot and then read.
 * Draw counts by kind are a global switch, which its users turn off again.
 */
#include "engine/render/pipeline/Camera.h"
#include "engine/render/pipeline/CommandBuffer.h"
#include "engine/render/pipeline/Rendering.h"
#include "game/actors/skinner/KqMeshSkinner.h"
#include "support/AllocationCounter.h"
#include "support/ExpectedError.h"
#include "support/render/PictureTest.h"

namespace fernwick {
namespace {

/// People seen from the front, with a skinner in the scene to take them over.
class KqMeshSkinnerTest : public engine::test::PictureTest {
protected:
    KqMeshSkinnerTest() {
        camera->Owner().SetPosition({0, 1, -4});
        Spawn(R"({"components": {"KqMeshSkinner": {}, "KqMeshRenderFeature": {}}})");
        skinner = KqMeshSkinner::Instance();
    }

    /// A person whose near mesh the skinner may take over, with an arm raised and a smile.
    static SceneObject& Person(Vec3 at, bool gpu, std::string_view model = "models/people/guests/tourist") {
        // The half turn makes the person face the camera, which stands at z = -4. With gpu false
        // the renderer does not initialise itself, so the engine goes on drawing the mesh until
        // Initialize is called.
        SceneObject& person = Spawn(fmt::format(R"({{"model": "{}", "position": [{}, {}, {}], "rotation": [0, 180, 0],
            "components": {{"LodGroup": {{"distances": [100]}}}}, "children": {{"Mesh_LOD0": {{"components":
            {{"KqSkinnedMeshRenderer": {{"autoInitialize": {}}}}}}}}}}})",
                                                model, at.x, at.y, at.z, gpu));
        person.Find("**/RightUpperArm")->SetLocalRotation(Euler(0, 0, 70));
        person.Find("**/LeftLowerArm")->SetLocalRotation(Euler(0, 60, 0));
        SkinnedMeshRenderer& mesh = *person.Find("Mesh_LOD0")->GetComponent<SkinnedMeshRenderer>();
        mesh.SetBlendShapeWeight(mesh.BlendShapeIndex("Smile"), 100);
        return person;
    }

    Ref<KqMeshSkinner> skinner;

    /// A cube held by this many bones of its own.
    static SceneObject& Held(int bones, bool autoInitialize = true) {
        // Both strings grow together, one declaring the bone objects and one listing them for the
        // renderer: two bones give "B0": {}, "B1": {} and "B0", "B1". Tests find the bones by
        // these names.
        std::string names, list;
        for (int i = 0; i < bones; ++i) {
            names += fmt::format(R"({}"B{}": {{}})", i ? ", " : "", i);
            list += fmt::format(R"({}"B{}")", i ? ", " : "", i);
        }
        return Spawn(fmt::format(R"({{"children": {{{}}}, "components": {{
            "SkinnedMeshRenderer": {{"mesh": "primitives#cube", "bones": [{}]}},
            "KqSkinnedMeshRenderer": {{"autoInitialize": {}}}}}}})",
                                 names, list, autoInitialize));
    }

    // Index of the object's first bone in the skinner's array, or -1 if the skinner does not hold
    // its renderer.
    static int OffsetOf(const Ref<KqMeshSkinner>& skinner, SceneObject& object) {
        return skinner->BoneOffsetOf(*object.GetComponent<KqSkinnedMeshRenderer>());
    }
};

TEST_F(KqMeshSkinnerTest, DrawsAPoseAsTheProcessorDoes) {
    Engine::Current().PostEvent(ResizeEvent{{256, 256}});
    SceneObject& person = Person({0, 0, 0}, false);
    RunFrames(2);
    // Taken while the skinner has nothing to draw, so this is the engine's own picture and the
    // reference for both comparisons below.
    const Bitmap bent = Rendering::Screenshot();
    const Ref<KqSkinnedMeshRenderer> skinned = person.Find("Mesh_LOD0")->GetComponent<KqSkinnedMeshRenderer>();
    skinned->Initialize();
    // Going off and on after Initialize must leave it registered once, not twice and not missing.
    skinned->SetEnabled(false);
    skinned->SetEnabled(true);
    ASSERT_EQ(skinner->RendererCount(), 1);
    RunFrames(2);
    // The tolerance is one step of an 8-bit colour channel; no pixel may differ by more.
    EXPECT_EQ(engine::test::CountDifferences(bent, Rendering::Screenshot(), 1 / 255.0f), 0);
    EXPECT_TRUE(skinned->Renderer()->IsVisible()) << "what it shows goes on being animated";

    skinned->SetEnabled(false);
    EXPECT_EQ(skinner->RendererCount(), 0);
    RunFrames(2);
    EXPECT_EQ(engine::test::CountDifferences(bent, Rendering::Screenshot(), 1 / 255.0f), 0)
        << "the engine draws it again";
}

TEST_F(KqMeshSkinnerTest, KeepsEachRenderersBonesTogetherWhateverTheirNumber) {
    SceneObject& a = Held(3);
    SceneObject& b = Held(5);
    SceneObject& c = Held(2);
    // Bones are packed in order of registration: a takes 0 to 2, b takes 3 to 7 and c takes 8 and
    // 9, ten in all.
    EXPECT_EQ(OffsetOf(skinner, b), 3);
    EXPECT_EQ(OffsetOf(skinner, c), 8);
    EXPECT_EQ(skinner->BoneCount(), 10);
    skinner->RegisterRenderer(*a.GetComponent<KqSkinnedMeshRenderer>());
    EXPECT_EQ(skinner->BoneCount(), 10) << "registering twice changes nothing";

    // The last moves into the first's place, and the bones follow, although the two have not as many.
    a.GetComponent<KqSkinnedMeshRenderer>()->SetEnabled(false);
    // c brings its 2 bones to the front, so b slides from 3 down to 2, and 2 + 5 = 7 bones remain.
    EXPECT_EQ(OffsetOf(skinner, c), 0);
    EXPECT_EQ(OffsetOf(skinner, b), 2);
    EXPECT_EQ(OffsetOf(skinner, a), -1);
    EXPECT_EQ(skinner->BoneCount(), 7);
    skinner->UnregisterRenderer(*a.GetComponent<KqSkinnedMeshRenderer>());
    EXPECT_EQ(skinner->BoneCount(), 7) << "nor does unregistering one that is not there";
    c.Find("B1")->SetPosition({1, 2, 3});
    b.Find("B4")->SetPosition({4, 5, 6});
    // The picture itself is not looked at; drawing it is what carries the moved bones into the
    // matrices.
    Rendering::Screenshot();
    // Column 3 of a matrix holds its translation. c starts at 0, so its B1 is matrix 1; b starts
    // at 2, so its B4 is matrix 6.
    EXPECT_EQ(Vec3(skinner->SkinningMatrix(1)[3]), Vec3(1, 2, 3));
    EXPECT_EQ(Vec3(skinner->SkinningMatrix(2 + 4)[3]), Vec3(4, 5, 6));
    c.GetComponent<KqSkinnedMeshRenderer>()->SetEnabled(false);
    EXPECT_EQ(OffsetOf(skinner, b), 0);

    EXPECT_EQ(OffsetOf(skinner, Held(4, false)), -1) << "never initialised";
    // Four objects use the cube by now, but a and c are disabled and the last never registered,
    // which leaves b.
    EXPECT_EQ(skinner->RenderersOf(*Assets::Load<Mesh>("primitives#cube")).size(), 1u);
}

TEST_F(KqMeshSkinnerTest, WorksOutTheBonesOfOnlyThoseInViewUntilTheyComeIntoIt) {
    SceneObject& seen = Held(1);
    SceneObject& behind = Held(1);
    // The camera stands at z = -4 and looks along +Z, so this one is behind it.
    behind.SetPosition({0, 0, -20});
    seen.Find("B0")->SetPosition({1, 2, 3});
    behind.Find("B0")->SetPosition({0, 1, -21});
    Rendering::Screenshot();
    // One bone each, so seen has matrix 0 and behind has matrix 1.
    const auto moved = [&](int bone) { return Vec3(skinner->SkinningMatrix(bone)[3]); };
    EXPECT_EQ(moved(0), Vec3(1, 2, 3));
    EXPECT_NE(moved(1), Vec3(0, 1, -21)) << "out of sight";

    // The half turn swaps the two: behind comes into view and its matrix catches up with a move
    // made earlier, while seen keeps the old matrix although its bone has just moved again.
    camera->Owner().SetRotation(Euler(0, 180, 0));
    seen.Find("B0")->SetPosition({1, 1, 1});
    Rendering::Screenshot();
    EXPECT_EQ(moved(1), Vec3(0, 1, -21));
    EXPECT_EQ(moved(0), Vec3(1, 2, 3)) << "now behind the camera, it stands where it was last seen";
}

TEST_F(KqMeshSkinnerTest, DrawsNoneThatARoomsWallsOrABlackoutHide) {
    // A room north of the eye, 8 m wide, with a doorway 1 m wide in the middle of its south wall.
    camera->SetOrthographic(false);
    // The view has to be wide for the places outside the room: 2.5 m sideways at 3 m ahead is
    // about 40 degrees off the axis.
    camera->SetFieldOfView(100);
    Spawn(R"({"components": {"RoomOpening": {"room": {"min": [-4, -1, 1], "max": [4, 3, 7]},
        "opening": {"min": [-0.5, 0, 1], "max": [0.5, 2, 1]}}}})");
    SceneObject& person = Person({0, 0, 4}, true);
    Rendering::CountDrawsByKind(true);
    const auto drawnAt = [&](Vec3 place) {
        person.SetPosition(place);
        RunFrames();
        Rendering::Screenshot();
        const auto& kinds = Rendering::Stats().byKind;
        // The tally has an entry for a kind only if something of that kind was drawn, so its
        // presence is the answer.
        return kinds.contains("KqMeshRenderingPass");
    };
    EXPECT_TRUE(drawnAt({0, 0, 4})) << "straight through the doorway";
    // The line from the eye at (0, -4) to (2.5, 3.5) crosses the south wall at x = 2.5 * 5 / 7.5,
    // about 1.67, well past the doorway's edge at 0.5.
    EXPECT_FALSE(drawnAt({2.5f, 0, 3.5f})) << "in the room, behind its south wall";
    EXPECT_TRUE(drawnAt({2.5f, 0, -1})) << "outside the room";

    Spawn(R"({"components": {"BlackoutVolume": {"bounds": {"min": [1, -1, -2.5], "max": [4, 3, 0.5]}}}})");
    // The same place was drawn a moment ago, so the volume alone makes the difference.
    EXPECT_FALSE(drawnAt({2.5f, 0, -1})) << "blacked out";
    Rendering::CountDrawsByKind(false);
}

/// Two people of different meshes whose near meshes may share a draw, the one on the right under a red light that
/// does not reach the other, so that what each is lit by shows.
class SharedDrawsTest : public KqMeshSkinnerTest {
protected:
    SharedDrawsTest() {
        Engine::Current().PostEvent(ResizeEvent{{128, 128}});
        // The person on the right stands about 1.3 m from the light in plan, within its range of
        // 2; the one on the left is 2.4 m away in x alone.
        Spawn(
            R"({"position": [1.6, 1.2, -1], "components": {"Light": {"color": "#ff2020", "intensity": 3, "range": 2}}})");
        Rendering::CountDrawsByKind(true);
    }
    // Done here rather than at the end of a test, so that a failed ASSERT, which leaves the test
    // early, still turns the tally off.
    ~SharedDrawsTest() override { Rendering::CountDrawsByKind(false); }

    /// The pair, and the picture and the skinner's draws that they make.
    std::pair<Bitmap, int> Draw(bool shared) {
        std::array<SceneObject*, 2> people{&Wearer({-0.8f, 0, 0}, "models/people/guests/tourist", shared),
                                           &Wearer({0.8f, 0, 0}, "models/people/guests/punk", shared)};
        RunFrames(2);
        const Bitmap picture = Rendering::Screenshot();
        const int draws = Rendering::Stats().byKind.at("KqMeshRenderingPass").draws;
        // The pair must be gone before the next call, or the second picture would hold four people
        // and its draws would count the first pair too.
        for (SceneObject* person : people) person->Destroy();
        RunFrames();
        return {picture, draws};
    }

    /// Raised arms and a face at rest, in colours of its own.
    static SceneObject& Wearer(Vec3 at, std::string_view model, bool shared) {
        SceneObject& person = Spawn(fmt::format(R"({{"model": "{}", "position": [{}, {}, {}], "rotation": [0, 180, 0],
            "components": {{"LodGroup": {{"distances": [100]}}}}, "children": {{"Mesh_LOD0": {{"components":
            {{"KqSkinnedMeshRenderer": {{"sharesDraws": {}}}}}}}}}}})",
                                                model, at.x, at.y, at.z, shared));
        person.Find("**/RightUpperArm")->SetLocalRotation(Euler(0, 0, 70));
        SkinnedMeshRenderer& mesh = *person.Find("Mesh_LOD0")->GetComponent<SkinnedMeshRenderer>();
        // A copy, so that the colours set here do not reach others who wear the loaded material.
        // The sign of x picks the colours, and the two sides differ in both, which shows that a
        // shared draw keeps each person's own.
        const Asset<Material> own = mesh.SharedMaterial()->Clone();
        own->SetColor("_SkinColor", at.x < 0 ? *Color::FromHex("#c08060") : *Color::FromHex("#f0d0b0"));
        own->SetColor("_HairColor", at.x < 0 ? *Color::FromHex("#20c040") : *Color::FromHex("#6040a0"));
        mesh.SetSharedMaterials({own});
        return person;
    }
};

TEST_F(SharedDrawsTest, DrawsThemInOneDrawJustAsEachAlone) {
    const auto [alone, drawsAlone] = Draw(false);
    const auto [together, drawsTogether] = Draw(true);
    EXPECT_EQ(drawsAlone, 2);
    EXPECT_EQ(drawsTogether, 1);
    // A tolerance of one and a half steps lets a channel be off by one through rounding but not by
    // two.
    EXPECT_EQ(engine::test::CountDifferences(alone, together, 1.5f / 255), 0);
}

TEST_F(SharedDrawsTest, DrawsApartThoseThatLookOrAreLitOtherwise) {
    SceneObject& left = Wearer({-0.8f, 0, 0}, "models/people/guests/tourist", true);
    SceneObject& right = Wearer({0.8f, 0, 0}, "models/people/guests/punk", true);
    const auto sharedDraws = [&] {
        RunFrames();
        Rendering::Screenshot();
        return skinner->SharedDraws();
    };
    // The starting point: the pair does share, so a 0 further down comes from the change made just
    // before it.
    ASSERT_EQ(sharedDraws(), 1);
    EXPECT_EQ(skinner->SharedRenderers(), 2);

    SkinnedMeshRenderer& mesh = *right.Find("Mesh_LOD0")->GetComponent<SkinnedMeshRenderer>();
    mesh.SharedMaterial()->SetColor("_FadeColor", *Color::FromHex("#ff000080"));
    EXPECT_EQ(sharedDraws(), 0) << "fading";
    // The fade is taken away before the smile is added, so that each is shown to be enough by
    // itself to keep the two apart.
    mesh.SharedMaterial()->Remove("_FadeColor");
    mesh.SetBlendShapeWeight(mesh.BlendShapeIndex("Smile"), 100);
    EXPECT_EQ(sharedDraws(), 0) << "smiling";
    mesh.SetBlendShapeWeight(mesh.BlendShapeIndex("Smile"), 0);
    // With both changes undone they share again, so neither leaves a lasting mark.
    EXPECT_EQ(sharedDraws(), 1);

    // More lights reach the two of them than one draw gets, though no more than that reach either.
    for (int i = 0; i < Rendering::Settings().maxLights; ++i)
        Spawn(R"({"position": [-1.8, 1, -1], "components": {"Light": {"intensity": 0.2, "range": 1.5}}})");
    // Each new light is about 1.4 m in plan from the left person, inside its range of 1.5, and 2.6
    // m in x from the right one. So the left has maxLights and the right has the red one, which
    // makes maxLights + 1 for the pair.
    EXPECT_EQ(sharedDraws(), 0);
    left.Destroy();
    right.Destroy();
}

// Drawn in every frame, a crowd must cost the heap nothing once it has been drawn: two that share a draw, two copies
// of one mesh drawn as one and one with a smile drawn alone. The tally of draws by kind, a developer's count, is off.
TEST_F(SharedDrawsTest, ASteadyCrowdDrawsWithoutAllocating) {
    Rendering::CountDrawsByKind(false);
    Wearer({-0.8f, 0, 0}, "models/people/guests/tourist", true);
    Wearer({0.8f, 0, 0}, "models/people/guests/punk", true);
    // Keeps the smile that Person gives it, which sets it apart from the two copies below, whose
    // smile is put back to 0.
    Person({-0.5f, 0, 2}, true);
    for (const float x : {0.5f, 1.5f}) {
        SkinnedMeshRenderer& mesh = *Person({x, 0, 2}, true).Find("Mesh_LOD0")->GetComponent<SkinnedMeshRenderer>();
        mesh.SetBlendShapeWeight(mesh.BlendShapeIndex("Smile"), 0);
    }
    // Has the frames themselves draw the camera's picture, so that the counted stretch needs no
    // Screenshot.
    Engine::Current().SetDrawsMainCamera(true);
    // The first frames may allocate while buffers grow to the size of the crowd; the counter is
    // made after them and sees the steady state.
    RunFrames(3);
    ASSERT_EQ(skinner->SharedDraws(), 1);
    const engine::test::AllocationCounter allocations;
    RunFrames(3);
    EXPECT_EQ(allocations.Count(), 0u);
    Engine::Current().SetDrawsMainCamera(false);
}

TEST_F(KqMeshSkinnerTest, BendsForTheXRayGlassesThoseBehindAWallAsTheProcessorWould) {
    Engine::Current().PostEvent(ResizeEvent{{128, 128}});
    camera->SetOrthographic(false);
    // A room north of the eye, its doorway out of sight, and a grey wall along its south side.
    Spawn(R"({"components": {"RoomOpening": {"room": {"min": [-4, -1, 1], "max": [4, 3, 7]},
        "opening": {"min": [3.5, 0, 1], "max": [4, 2, 1]}}}})");
    Spawn(R"({"position": [0, 1, 0.9], "scale": [8, 4, 0.2], "components": {"MeshRenderer": {
        "mesh": "primitives#cube", "material": "materials/unlit", "properties": {"_BaseColor": "#404040"}}}})");
    // Two copies of one mesh and a smiling one of another, their arms raised, in the room.
    const auto person = [](float x, std::string_view model, bool smiles) -> SceneObject& {
        SceneObject& person = Spawn(fmt::format(R"({{"model": "models/people/guests/{}", "position": [{}, 0, 3],
            "rotation": [0, 180, 0], "components": {{"LodGroup": {{"distances": [100]}}, "XRayRenderObject": {{}}}},
            "children": {{"Mesh_LOD0": {{"components": {{"KqSkinnedMeshRenderer": {{}}}}}}}}}})",
                                                model, x));
        person.Find("**/RightUpperArm")->SetLocalRotation(Euler(0, 0, 70));
        SkinnedMeshRenderer& mesh = *person.Find("Mesh_LOD0")->GetComponent<SkinnedMeshRenderer>();
        if (smiles) mesh.SetBlendShapeWeight(mesh.BlendShapeIndex("Smile"), 100);
        return person;
    };
    const std::array<SceneObject*, 3> people{&person(-1.2f, "tourist", false), &person(0, "tourist", false),
                                             &person(1.2f, "punk", true)};
    XRayRenderObjectsPass& xray = XRayRenderSystem::Instance().Pass();
    RunFrames(2);
    // X-ray still off: the people are hidden by the wall, and this is what the picture with the
    // glasses has to differ from.
    const Bitmap plain = Rendering::Screenshot();
    xray.SetActive(true);
    const Bitmap bentHere = Rendering::Screenshot();
    CommandBuffer commands;
    // Records the pass into a list of its own, so that its commands can be looked at one by one:
    // none may hand a whole renderer to the engine, and each draw must ask for skinning on the
    // graphics processor.
    xray.Record(commands, camera->MakeView());
    int instances = 0;
    for (const CommandBuffer::Command& command : commands.Commands()) {
        EXPECT_FALSE(std::holds_alternative<CommandBuffer::RendererCommand>(command)) << "bent on the processor";
        if (const auto* draw = std::get_if<CommandBuffer::DrawCommand>(&command)) {
            EXPECT_TRUE(draw->call.gpuSkinning);
            instances += static_cast<int>(draw->instanceCount);
        }
    }
    // Instances are summed rather than draws counted, so two copies in one draw and the third
    // person alone come to 2 + 1 = 3.
    EXPECT_EQ(instances, 3);

    // Gives all three back to the engine with the glasses still on, so the next picture shows the
    // same pose bent the other way.
    for (SceneObject* each : people) each->Find("Mesh_LOD0")->GetComponent<KqSkinnedMeshRenderer>()->SetEnabled(false);
    RunFrames();
    const Bitmap bentThere = Rendering::Screenshot();
    // Without this, two pictures that both failed to show anybody would pass as equal. 300 pixels
    // are just under 2 percent of the 128 by 128 picture.
    EXPECT_GT(engine::test::CountDifferences(plain, bentHere), 300) << "they show through the wall";
    EXPECT_EQ(engine::test::CountDifferences(bentThere, bentHere, 1.5f / 255), 0);
    // The pass belongs to a system reached through Instance, so it is switched off again rather
    // than left on for others.
    xray.SetActive(false);
}

TEST_F(KqMeshSkinnerTest, RefusesWhatWouldNotFit) {
    // All of these hold the same cube, so together they use up what one mesh is allowed.
    for (int i = 0; i < KqMeshSkinner::MaxRenderersPerMesh; ++i) Held(1);
    {
        engine::test::ExpectedError full("No room in the mesh skinner for");
        SceneObject& extra = Held(1);
        EXPECT_EQ(OffsetOf(skinner, extra), -1);
        // A renderer that was turned away must stay with the engine; marked as drawn elsewhere, it
        // would be drawn by nobody.
        EXPECT_FALSE(extra.GetComponent<SkinnedMeshRenderer>()->IsDrawnElsewhere());
    }
    EXPECT_EQ(skinner->RendererCount(), KqMeshSkinner::MaxRenderersPerMesh);
}

}  // namespace
}  // namespace fernwick
