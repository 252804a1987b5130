/*
 * Tries three physics helpers on small spawned assemblies: one that makes colliders ignore each
 * other, one that turns a body, and one that switches off objects far from the camera and out of
 * its view. The fixture's scene holds just the persistent update service, and each test spawns
 * what it needs. A frame or more runs after spawning, so that the helpers have started before they
 * are asked anything.
 */
#include "engine/physics/Collider.h"
#include "engine/scene/Scenes.h"
#include "game/props/physics/CollisionExcluder.h"
#include "game/props/physics/ObjectDeactivator.h"
#include "game/props/physics/PhysicRotator.h"
#include "support/EngineTest.h"

namespace fernwick {
namespace {

using namespace engine::test;

class PhysicsHelpersTest : public EngineTest {
protected:
    PhysicsHelpersTest() {
        WriteContent("scenes/yard.json", R"({"children": {"Services": {"components": {
            "PersistentUpdateService": {}, "PersistentUpdateServiceInstaller": {"persistentUpdateService": "."}}}}})");
        Scenes::LoadNow("yard");
    }

    static std::vector<Ref<Collider>> CollidersOf(const SceneObject& object) {
        // The search takes in the object itself as well as what is below it, so a lone object
        // gives its own colliders.
        return object.GetComponentsInChildren<Collider>();
    }
};

TEST_F(PhysicsHelpersTest, AnExcluderKeepsItsOwnCollidersFromTheRestOfItsAssembly) {
    // A parentDepth of 2 climbs from Segment past Hose to the root, whose tree holds four
    // colliders. The segment's own two are taken out, which leaves the box and the bottle.
    SceneObject& hookah = Spawn(R"({"components": {"BoxCollider": {"size": 0.2}}, "children": {
        "Bottle": {"components": {"SphereCollider": {"radius": 0.1}}},
        "Hose": {"children": {"Segment": {"components": {"CapsuleCollider": {"radius": 0.02, "height": 0.2},
            "SphereCollider": {"radius": 0.03},
            "CollisionExcluder": {"isAutoSelfSeparation": true, "parentDepth": 2}}}}}}})");
    RunFrames(1);
    const SceneObject& segment = *hookah.Find("Hose/Segment");
    const CollisionExcluder& excluder = *segment.GetComponent<CollisionExcluder>();
    EXPECT_EQ(excluder.MyColliders().size(), 2u);
    EXPECT_EQ(excluder.CollidersForIgnore().size(), 2u) << "the box and the bottle, not its own";
    for (const Ref<Collider>& own : CollidersOf(segment)) {
        EXPECT_TRUE(own->Ignores(*hookah.GetComponent<Collider>()));
        EXPECT_TRUE(own->Ignores(*hookah.Find("Bottle")->GetComponent<Collider>()));
    }
    const auto own = CollidersOf(segment);
    // Despite isAutoSelfSeparation, the pair on the segment itself is not set to ignore each
    // other.
    EXPECT_FALSE(own[0]->Ignores(*own[1])) << "its own still meet each other";
}

TEST_F(PhysicsHelpersTest, CollidersThatComeAndGoAreIgnoredOrMetAllTogether) {
    SceneObject& platter = Spawn(R"({"components": {"CylinderCollider": {"radius": 0.15, "height": 0.02},
        "CollisionExcluder": {"myColliders": [".:CylinderCollider"]}}})");
    SceneObject& hand = Spawn(R"({"components": {"SphereCollider": {"radius": 0.05}}})");
    SceneObject& stick = Spawn(R"({"components": {"BoxCollider": {"size": 0.05}}})");
    RunFrames(1);
    CollisionExcluder& excluder = *platter.GetComponent<CollisionExcluder>();
    const Collider& disc = *platter.GetComponent<Collider>();
    excluder.UpdateDynamicCollidersIgnore(CollidersOf(hand), true);
    // Adds to the list begun by the call above and does not replace it: the hand is still ignored
    // afterwards.
    excluder.UpdateDynamicCollidersIgnore(CollidersOf(stick), true);
    EXPECT_TRUE(disc.Ignores(*hand.GetComponent<Collider>()));
    EXPECT_TRUE(disc.Ignores(*stick.GetComponent<Collider>()));
    // With false, the colliders passed in do not matter: even an empty list releases everything
    // gathered so far.
    excluder.UpdateDynamicCollidersIgnore({}, false);
    EXPECT_FALSE(disc.Ignores(*hand.GetComponent<Collider>())) << "the whole list, the earlier ones too";
    EXPECT_FALSE(disc.Ignores(*stick.GetComponent<Collider>()));
}

TEST_F(PhysicsHelpersTest, AnExcluderFindsTheCollidersOfALayerAroundIt) {
    SceneObject& desk = Spawn(R"({"children": {
        "Deck": {"components": {"BoxCollider": {"size": [0.6, 0.1, 0.4]}}},
        "Excluder": {"components": {"CollisionExcluder": {}}}}})");
    // Of the three balls, this one is on the right layer and near. The second is near but on
    // another layer, and the third is on the layer but 1.5 m off, beyond the 0.5 m radius.
    Spawn(R"({"position": [0.2, 0, 0], "layer": "Pickups", "components": {"SphereCollider": {"radius": 0.05}}})");
    Spawn(R"({"position": [0.25, 0, 0], "components": {"SphereCollider": {"radius": 0.05}}})");
    Spawn(R"({"position": [1.5, 0, 0], "layer": "Pickups", "components": {"SphereCollider": {"radius": 0.05}}})");
    RunFrames(1);
    CollisionExcluder& excluder = *desk.Find("Excluder")->GetComponent<CollisionExcluder>();
    excluder.DetectColliders("Pickups", 0.5f);
    EXPECT_EQ(excluder.CollidersForIgnore().size(), 1u);
    // Each search replaces the last result, so the 1 found above drops to 0 here.
    excluder.DetectCollidersBoxColliders("Pickups");
    EXPECT_EQ(excluder.CollidersForIgnore().size(), 0u) << "the excluder's own object has no boxes below it";
    // Puts the deck's box below the excluder, where the search looks. The box reaches 0.3 m to
    // each side, so the ball at 0.2 is in and the one at 1.5 is out.
    desk.Find("Deck")->SetParent(desk.Find("Excluder"));
    excluder.DetectCollidersBoxColliders("Pickups");
    EXPECT_EQ(excluder.CollidersForIgnore().size(), 1u) << "within the deck's box";
}

TEST_F(PhysicsHelpersTest, ARotatorTurnsItsBodyAboutItsOwnUpAxis) {
    // Rolled by 90 degrees so that its own up lies level. A turn about the world's up would swing
    // that axis away and fail the first check.
    SceneObject& mount = Spawn(R"({"rotation": [0, 0, 90], "components": {"RigidBody": {"kinematic": true},
        "PhysicRotator": {"rotateSpeed": 0.1}}})");
    RunSeconds(1);
    const Vec3 up = mount.Up();
    EXPECT_NEAR(Dot(up, Euler(0, 0, 90) * Vector::Up), 1, 1e-3f) << "its own up stays put";
    // The roll about z leaves forward where it was, and forward is square to the turning axis, so
    // this angle is the whole turn. A rotateSpeed of 0.1 for 1 s gives a tenth of 360, or 36
    // degrees.
    const float turned = Angle(mount.Forward(), Vector::Forward);
    EXPECT_NEAR(turned, 36, 2);
}

TEST_F(PhysicsHelpersTest, ADeactivatorSweepsAwayWhatIsFarAndOutOfSightOnly) {
    // The camera stands at the origin looking along +z, so a shard at z = -8 is past the 5 m
    // minimum and has a view dot of -1, below 0.1.
    SceneObject& eye = Spawn(R"({"components": {"Camera": {}}})");
    SceneObject& shard = Spawn(R"({"position": [0, 0, -8], "components": {
        "ObjectDeactivator": {"startDelay": 2, "minDistance": 5, "minViewDot": 0.1}}})");
    // Within the startDelay of 2 s. The next second brings it to 2.5 s, past the delay.
    RunSeconds(1.5f);
    EXPECT_TRUE(shard.IsActive()) << "too soon";
    RunSeconds(1);
    EXPECT_FALSE(shard.IsActive()) << "behind the camera, 8 m off";

    shard.SetActive(true);
    shard.SetPosition({0, 0, -3});
    // Longer than the delay, so it is the distance of 3 m, under the minimum of 5, that keeps the
    // shard, though it is still behind the camera.
    RunSeconds(3);
    EXPECT_TRUE(shard.IsActive()) << "near";
    shard.SetPosition({0, 0, 8});
    RunSeconds(1);
    EXPECT_TRUE(shard.IsActive()) << "in view";
    // A quarter turn makes the view dot 0, below 0.1, with the shard still 8 m off. The delay ran
    // out long before, so two frames are enough.
    eye.SetRotation(Euler(0, 90, 0));
    RunFrames(2);
    EXPECT_FALSE(shard.IsActive()) << "looked away from";
}

}  // namespace
}  // namespace fernwick
