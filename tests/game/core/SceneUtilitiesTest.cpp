/*
 * Checks the helpers that work on live scene objects: searches, alignment, visibility, layers,
 * colliders, tweens and files. Each case spawns a small hierarchy from JSON, calls the helpers on
 * it and reads the objects back. Helpers that are plain functions act at once, so their results
 * are read without running frames. Components and tweens need frames or seconds to pass first.
 * Some cases build on the state left by the previous call, so the order of the statements within a
 * case matters.
 */
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/pipeline/Camera.h"
#include "engine/ui/Text.h"
#include "game/core/PhysicsLayers.h"
#include "game/core/collections/SerializableDictionary.h"
#include "game/core/components/ScaleToColliderSize.h"
#include "game/core/components/TransformReapplier.h"
#include "game/core/utilities/FileUtilities.h"
#include "game/core/utilities/HierarchyUtilities.h"
#include "game/core/utilities/PhysicsUtilities.h"
#include "game/core/utilities/TransformUtilities.h"
#include "game/core/utilities/TweenUtilities.h"
#include "game/core/utilities/VisibilityUtilities.h"
#include "support/EngineTest.h"
#include "support/Near.h"

namespace fernwick::Utilities {
namespace {

using engine::test::Near;
using SceneUtilitiesTest = engine::test::EngineTest;

// Content refers to tags by type name, so this type must be known to the engine though it has no
// settings.
struct SampleTag final : Component, ITag {
    static void Describe(Schema<SampleTag>& schema) { schema.NoSettings(); }
    Ref<SceneObject> GameObject() const override { return Owner(); }
};

// Is a valid tag that no object carries, so a search for it fails for want of an object and not
// for want of a type.
struct UnusedTag final : Component, ITag {
    static void Describe(Schema<UnusedTag>& schema) { schema.NoSettings(); }
    Ref<SceneObject> GameObject() const override { return Owner(); }
};

TEST_F(SceneUtilitiesTest, SearchesGoUpDownAndByTag) {
    // Two objects share the name Glass, one inside Bar and one inactive beside it. Bar carries the
    // same tag twice, to show that it is still found as one object.
    SceneObject& club = Spawn(R"({"children": {
        "Bar": {"components": {"SampleTag": {}, "SampleTag#2": {}}, "children": {"Glass": {"components": {"SampleTag": {}}}}},
        "Glass": {"active": false, "components": {"SampleTag": {}}}}})");
    club.SetName("Club");
    // The search goes down into Bar before it looks at the later sibling, so it finds the inner
    // glass.
    SceneObject& glass = *FindRecursive(club, "Glass");
    EXPECT_EQ(GetSceneObjectPath(glass), "/Club/Bar/Glass");
    EXPECT_EQ(&GetSceneObjectFromScenePath("/Club/Bar/Glass"), &glass);
    EXPECT_THROW(GetSceneObjectFromScenePath("/Club/Till"), MissingReference);
    // Glass has the tag itself, but the topmost holder is wanted, which is Bar.
    EXPECT_EQ(FindRootParent<SampleTag>(glass)->Owner().Name(), "Bar");
    glass.SetActive(false);
    // This search begins at the object itself and accepts it even though it is inactive.
    EXPECT_EQ(&TryGetComponentInParent<SampleTag>(glass)->Owner(), &glass);

    const auto types = Data::Parse(R"(["SampleTag", "SampleTag"])").As<std::vector<TypeReference>>();
    // With inactive objects there are three holders, although Bar has two tags and the type is
    // listed twice. Without them only Bar is left, as both glasses are off.
    EXPECT_EQ(FindObjectsByTag(types, true).size(), 3u);
    EXPECT_EQ(FindObjectsByTag(types, false).size(), 1u);
    EXPECT_THROW(FindObjectByTag(TypeReference::FromData("UnusedTag"), true), MissingReference);
    // Camera is a component but not a tag, so the name is refused as soon as it is read.
    EXPECT_THROW(TypeReference::FromData("Camera"), ContentError);

    SceneObject& stray = SceneObject::Create("Stray");
    ParentToCurrentScene(stray);
    EXPECT_EQ(stray.Parent(), &club);
}

TEST_F(SceneUtilitiesTest, AlignsSnapsAndScalesAboutPoints) {
    SceneObject& item =
        Spawn(R"({"rotation": [0, 30, 0], "children": {"Grip": {"position": [2, 1, 0], "rotation": [20, 0, 0]}}})");
    SceneObject& grip = *item.Find("Grip");
    const Pose hand{{1, 2, 3}, Euler(5, 100, 70)};
    // The item moves as a whole until its grip lies on the hand; the grip is the part that is
    // compared.
    AlignTransformByAnchorSet(item, grip, hand);
    EXPECT_TRUE(Near(grip.Position(), hand.position));
    EXPECT_LT(Angle(grip.Rotation(), hand.rotation), 0.1f);

    // The aim is given in the item's own space, so the tilt the item has just taken on does not
    // matter.
    SnapChildToRotation(item, grip, item.TransformPoint({0, 7, 3}));
    // Only the turn about y changes, to a quarter turn; the grip keeps its pitch of 20.
    EXPECT_LT(Angle(grip.LocalRotation(), Euler(20, -90, 0)), 0.1f);
    SnapChildToPosition(item, grip, item.TransformPoint({0, 7, 3}));
    // The grip goes round to the side of the aim but keeps its height of 1 and its distance of 2
    // from the item's axis: (2, 1, 0) becomes (0, 1, 2).
    EXPECT_TRUE(Near(grip.LocalPosition(), Vec3(0, 1, 2)));

    const SceneObject& pivot = SceneObject::Create("Pivot", &item);
    // The scales are applied in turn to the same grip. Doubling moves it from (0, 1, 2) to (0, 2,
    // 4), and 0 draws it into the pivot. From there no ratio leads back, so scale 1 leaves it at
    // zero.
    for (const float scale : {2.0f, 0.0f, 1.0f}) {
        ScaleAround(grip, &pivot, Vec3(scale));
        EXPECT_TRUE(Near(grip.LocalPosition(), scale == 2 ? Vec3(0, 2, 4) : Vector::Zero));
    }
}

TEST_F(SceneUtilitiesTest, ScreenMarginsWidenOrNarrow) {
    const auto camera = Spawn(R"({"rotation": [0, 90, 0], "components": {"Camera": {}}})").GetComponent<Camera>();
    // Both points lie 4 in front of the camera, one 0.05 inside the left edge and one 0.05 above
    // the top.
    const Vec3 justInside = camera->ViewportToWorldPoint({0.05f, 0.5f, 4});
    const Vec3 justOutside = camera->ViewportToWorldPoint({0.5f, 1.05f, 4});
    // A single number widens the view: 1.05 is within 1 + 0.1. The overload with a vector narrows
    // it instead, so 0.05 falls short of 0.1.
    EXPECT_TRUE(IsVisibleInCamera(justOutside, 0.1f));
    EXPECT_FALSE(IsVisibleInCamera(justInside, Vec2(0.1f)));
    // Here the margin widens each axis by itself. The point is out at the top, so only a margin on
    // y lets it in.
    EXPECT_TRUE(IsVisibleInCameraNative(justOutside, {0, 0.1f}, camera->Owner().WorldPose(), camera->Projection()));
    EXPECT_FALSE(IsVisibleInCameraNative(justOutside, {0.1f, 0}, camera->Owner().WorldPose(), camera->Projection()));
    // The point is outside, but the box of size one around it reaches into the view.
    EXPECT_TRUE(IsVisible(justOutside, Vector::One, *camera));
    // The camera looks along x, so this box is behind it.
    EXPECT_FALSE(IsVisible({-4, 0, 0}, Vector::One, *camera));
}

TEST_F(SceneUtilitiesTest, AMaskBecomesALayerNumber) {
    SceneObject& root = Spawn(R"({"children": {"A": {"children": {"B": {}}}}})");
    SetAbsoluteLayer(root, LayerMask::Of(10));
    // The root keeps its layer; the change reaches its descendants at every depth shown, down to
    // B.
    EXPECT_EQ(root.Layer(), 0);
    EXPECT_EQ(root.Find("A/B")->Layer(), 10);
    // 40 has bits 3 and 5 set, and the higher one is taken.
    EXPECT_EQ(ToSingleLayer({40}), 5);
    // Bit 31 is the sign bit of a 32-bit integer and must still come out as 31.
    EXPECT_EQ(ToSingleLayer(LayerMask::Of(31)), 31);
    // A layer number wraps at 32, so 33 asks for the same bit as 1.
    EXPECT_TRUE(Contains(LayerMask::Of(1), 33));
}

TEST_F(SceneUtilitiesTest, TheLayersThatCodeNumbersAreTheOnesContentNames) {
    // Code uses the numbers and content the names, so renumbering on one side alone would put
    // objects on the wrong layer.
    const std::pair<const char*, int> layers[] = {{"ToiletBowl", PhysicsLayers::ToiletBowl},
                                                  {"ActorBodies", PhysicsLayers::ActorBodies},
                                                  {"Pickups", PhysicsLayers::Pickups},
                                                  {"Hands", PhysicsLayers::Hands},
                                                  {"ActorsLocomotion", PhysicsLayers::ActorsLocomotion}};
    for (const auto& [name, number] : layers) EXPECT_EQ(Layers::Index(name), number) << name;
}

TEST_F(SceneUtilitiesTest, SelfCollisionIsSwitchedOffByMode) {
    for (const std::string mode : {"AllChilds", "ObjectToChilds"}) {
        const auto colliders =
            Spawn(R"({"components": {"BoxCollider": {}, "SelfCollisionDeactivator": {"collisionDeactivateType": ")" +
                  mode + R"("}},
            "children": {"A": {"components": {"BoxCollider": {}}}, "B": {"components": {"BoxCollider": {}}}}})")
                .GetComponentsInChildren<Collider>();
        // The deactivator does its work once frames run, not while it is being spawned.
        RunFrames();
        // The colliders come as root, A and B. Both modes separate the root from its children, but
        // only AllChilds also separates A from B.
        EXPECT_TRUE(colliders[0]->Ignores(*colliders[1]) && colliders[2]->Ignores(*colliders[0]));
        EXPECT_EQ(colliders[1]->Ignores(*colliders[2]), mode == "AllChilds");
    }
}

TEST_F(SceneUtilitiesTest, MarkersHoldPositionsAndSizeColliders) {
    SceneObject& body = Spawn(R"({"components": {"CharacterController": {}}, "children": {
        "Head": {"position": [0, 1.2, 0], "components": {"StartLocalPositionBake": {}, "CharacterMovementInfluencer": {"characterController": ".."}}},
        "Limb": {"scale": [0.2, 3, 0.4], "components": {"CapsuleCollider": {}, "ScaleToColliderSize": {"colliderType": "Capsule"}}}}})");
    // The head is moved away before the first frame. A height of 1.2, not 4, shows that its
    // spawned position was put back, and the controller's centre sits at half that height.
    body.Find("Head")->SetLocalPosition({4, 4, 4});
    RunFrames(4);
    EXPECT_EQ(body.GetComponent<CharacterController>()->Height(), 1.2f);
    EXPECT_EQ(body.GetComponent<CharacterController>()->Center(), Vec3(0, 0.6f, 0));

    const auto tool = body.GetComponentInChildren<ScaleToColliderSize>();
    tool->CopyToParent();
    EXPECT_FLOAT_EQ(body.GetComponent<CapsuleCollider>()->Radius(), 0.1f);
    tool->Execute();
    tool->MultiplySize(2);
    // The height taken from the scale was 6, and doubling makes it 12.
    EXPECT_EQ(tool->GetComponent<CapsuleCollider>()->Height(), 12);
    tool->ExecuteBack();
    // Going back, a height of 12 gives a y scale of 6. A capsule has just one radius, so x and z
    // come out equal and the limb's unequal 0.2 and 0.4 are not restored.
    EXPECT_TRUE(Near(tool->Owner().LocalScale(), Vec3(0.8f, 6, 0.8f)));

    auto& reapplier = Spawn(R"({"children": {"Head": {}}})").AddComponent<TransformReapplier>();
    reapplier.SaveColliderTransforms();
    reapplier.Apply(body);
    EXPECT_EQ(reapplier.Owner().Find("Head")->Position(), Vec3(0, 1.2f, 0));
}

TEST_F(SceneUtilitiesTest, TheTypewriterReportsEachLetterOnceEvenWhilePaused) {
    const auto text = Spawn(R"({"components": {"Text": {}}})").GetComponent<Text>();
    std::vector<int> indices;
    // With the time scale at zero, ordinary tweens stand still, so the typing has to run on
    // unscaled time.
    Time::SetScale(0);
    DOTypeWriter(
        text, "<color=#ff0000>я</color> b", 0.5f, true, [&](char32_t, int index) { indices.push_back(index); }, true);
    EXPECT_EQ(text->VisibleCharacters(), 0);
    RunSeconds(0.6f);
    // The tags do not count and the two-byte letter counts as one character. That leaves a letter,
    // a space and a letter; the space uses up index 1 but is not reported.
    EXPECT_EQ(indices, (std::vector{0, 2}));
    EXPECT_EQ(text->VisibleCharacters(), 3);
}

TEST_F(SceneUtilitiesTest, TremblesPulsesAndJumpsGoWhereTheyShould) {
    SceneObject &sign = SceneObject::Create("Sign"), &frog = SceneObject::Create("Frog");
    DOZTrembleRotate(sign, 1, 10, 2);
    DOLoopedPulse(sign, 1);
    DOJumpLookAt(frog, {4, 1, 0}, 2, 0, 1.5f);
    Vec3 most;
    // The frames run on past the end of the tremble and the jump, so the resting state can be
    // checked as well as the peaks.
    for (int frame = 0; frame < 120; ++frame) {
        RunFrames();
        // Keeps the largest swing, shrinkage and height seen so far, since the final pose shows
        // none of them. Signed degrees keep a small backward swing from reading as nearly 360.
        most = Max(most, Vec3(SignedDegrees(sign.EulerAngles().z), 1 - sign.LocalScale().x, frog.Position().y));
    }
    EXPECT_NEAR(most.x, 10, 0.1f);
    EXPECT_NEAR(most.y, 0.075f, 0.01f);
    EXPECT_NEAR(most.z, 2.8f, 0.1f);
    EXPECT_LT(Angle(sign.Rotation(), IdentityRotation), 0.1f);
    EXPECT_TRUE(Near(frog.Position(), Vec3(4, 1, 0)));
    // The pulse is looped, so it is still running when the other two are done.
    EXPECT_TRUE(Tweens::IsTweening(sign));
}

TEST_F(SceneUtilitiesTest, TablesAndFiles) {
    using Table = SerializableDictionary<std::string, int>;
    EXPECT_EQ(Data::Parse(R"({"keys": ["a", "b"], "values": [1, 2]})").As<Table>().at("b"), 2);
    // Keys and values are parallel lists: unequal lengths and repeated keys are refused, not cut
    // short or overwritten.
    EXPECT_THROW(Data::Parse(R"({"keys": ["a", "b"], "values": [1]})").As<Table>(), ContentError);
    EXPECT_THROW(Data::Parse(R"({"keys": ["a", "a"], "values": [1, 2]})").As<Table>(), ContentError);

    const std::string path = GetGlobalAssetPath("content/config/records.json");
    EXPECT_EQ(GetAssetLocalPath(path), "content/config/records.json");
    // An MD5 sum has 128 bits, which makes 32 hexadecimal digits.
    EXPECT_EQ(GetMD5ChecksumFromFile(path).size(), 32u);
    // A file that is not there must throw, not yield the checksum of empty data.
    EXPECT_THROW(GetMD5ChecksumFromFile(path + ".gone"), std::runtime_error);
}

}  // namespace
}  // namespace fernwick::Utilities
