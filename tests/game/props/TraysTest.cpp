/*
 * Serves glasses on a tray, knocks and holds the tray, and takes bodies and joints off an item and
 * builds them again. The fixture loads a scene with one tray and counts two of its events; the
 * tests spawn glasses or a jointed bottle and call the methods directly, running frames where
 * physics or destruction has to take effect. For the cache the order is CacheAndDestroy, then
 * Restore, and the recorded values together with the claims held at the moment of restoring decide
 * how the new body lies.
 */
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scenes.h"
#include "game/grab/HandScene.h"
#include "game/grab/pickups/Pickup.h"
#include "game/props/breakables/BreakOnCollision.h"
#include "game/props/trays/ServItem.h"
#include "game/props/trays/ServPoint.h"
#include "game/props/trays/ServTray.h"
#include "support/EngineTest.h"

namespace fernwick {
namespace {

using namespace engine::test;

/// A tray with two serving and two static points, and glasses to put on it.
class TraysTest : public EngineTest {
protected:
    // The tray is kinematic so that it stays in the air at a height of 1 m. It has as many static
    // points as serving points, since fewer static ones are a content error. The events are
    // counted from after the loading.
    TraysTest() {
        constexpr std::string_view children = R"(
            "Tray": {"layer": "Pickups", "position": [0, 1, 0], "components": {
                "RigidBody": {"kinematic": true}, "BoxCollider": {"size": [0.4, 0.02, 0.4]}, "Pickup": {},
                "BreakOnCollision": {"breakForce": 3},
                "ServTray": {"servContainer": "Container", "servContainerStatic": "Static",
                             "servPoints": ["Container/A", "Container/B"], "servStaticPoints": ["Static/A", "Static/B"]}},
                "children": {"Container": {"children": {"A": {"position": [0.1, 0.01, 0]}, "B": {"position": [-0.1, 0.01, 0]}}},
                             "Static": {"children": {"A": {"position": [0, 0.01, 0.1]}, "B": {"position": [0, 0.01, -0.1]}}}}})";
        WriteContent("scenes/bar.json", HandScene({}, children));
        Scenes::LoadNow("bar");
        tray = Scenes::Find("Tray")->GetComponent<ServTray>();
        tray->OnTrayBecameEmpty.Add(&*tray, [this] { ++emptied; });
        tray->OnCollideWithPlayer.Add(&*tray, [this] { ++knocks; });
        RunFrames();
    }

    // The doubled braces are fmt's escapes for the JSON's own. Bottom lies half the height, 0.05
    // m, below the centre, so a glass standing on a point of the tray has its centre at 1 + 0.01 +
    // 0.05 = 1.06 m.
    static ServItem& Glass(Vec3 position) {
        return *Spawn(fmt::format(R"({{"layer": "Pickups", "position": [{}, {}, {}], "components": {{
            "RigidBody": {{"mass": 0.3}}, "CylinderCollider": {{"radius": 0.03, "height": 0.1}}, "Pickup": {{}},
            "ServItem": {{"bottomPoint": "Bottom"}}}}, "children": {{"Bottom": {{"position": [0, -0.05, 0]}}}}}})",
                                  position.x, position.y, position.z))
                    .GetComponent<ServItem>();
    }

    Ref<ServTray> tray;
    int emptied = 0;
    int knocks = 0;
};

TEST_F(TraysTest, DroppingEverythingTellsOnceThatTheTrayIsEmptyAndNothingWhenItWasEmptyAlready) {
    tray->DropAllServables();
    EXPECT_EQ(emptied, 0);
    ServItem& first = Glass({0.1f, 1.06f, 0});
    ServItem& second = Glass({-0.1f, 1.06f, 0});
    first.Serv(*tray, true);
    second.Serv(*tray, true);
    first.Serv(*tray, true);
    EXPECT_EQ(tray->ServItems().size(), 2u) << "no item twice";
    EXPECT_EQ(first.Owner().Parent(), &tray->ServContainer());
    tray->DropAllServables();
    EXPECT_EQ(emptied, 1);
    EXPECT_TRUE(tray->ServItems().empty());
    EXPECT_FALSE(first.IsServed());
    EXPECT_EQ(first.Owner().Parent(), nullptr) << "it falls where it stands";
}

TEST_F(TraysTest, TakingTheLastItemByHandEmptiesTheTrayOnceThoughBothGrabEventsCome) {
    ServItem& glass = Glass({0.1f, 1.06f, 0});
    glass.Serv(*tray, true);
    Pickup& pickup = *glass.GetComponent<Pickup>();
    // Called directly, without a hand: this step of a grab must by itself take the item off the
    // tray and report the tray empty.
    pickup.OnPreGrab();
    EXPECT_FALSE(glass.IsServed());
    EXPECT_EQ(emptied, 1);
    EXPECT_TRUE(tray->ServItems().empty());
}

TEST_F(TraysTest, TheFistKnocksItOnceUntilItIsHeldAgainAndAHeldTrayIsFiveTimesHarderToBreak) {
    // A kinematic body doesn't answer to impulses, so the tray has to be dynamic for its velocity
    // to show the blow.
    tray->GetComponent<RigidBody>()->SetKinematic(false);
    tray->ReceiveHitImpulse({0, 0, 2}, tray->Owner().Position());
    tray->ReceiveHitImpulse({0, 0, 2}, tray->Owner().Position());
    EXPECT_EQ(knocks, 1);
    RunFrames(2);
    EXPECT_GT(tray->GetComponent<RigidBody>()->Velocity().z, 0) << "pushed the way of the blow";

    BreakOnCollision& breaks = *tray->GetComponent<BreakOnCollision>();
    tray->SetHeldProtection(true);
    EXPECT_EQ(breaks.ForceMultiplier(), 5);
    tray->ReceiveHitImpulse({0, 0, 1}, tray->Owner().Position());
    EXPECT_EQ(knocks, 2) << "held anew, it answers again";
    tray->SetHeldProtection(false);
    // Protection fades instead of ending at once. After 0.5 s the multiplier has to be on its way
    // from 5 to 1, and after 0.5 + 0.7 = 1.2 s it has to be exactly 1. The wide bounds leave the
    // curve free.
    RunSeconds(0.5f);
    EXPECT_GT(breaks.ForceMultiplier(), 1.5f);
    EXPECT_LT(breaks.ForceMultiplier(), 4.5f);
    RunSeconds(0.7f);
    EXPECT_EQ(breaks.ForceMultiplier(), 1);

    tray->SetHeldProtection(true);
    // Letting go while the tray is switched off changes nothing yet; switching it on again gives 1
    // at once, with no fade and no frame in between.
    tray->Owner().SetActive(false);
    tray->SetHeldProtection(false);
    EXPECT_EQ(breaks.ForceMultiplier(), 5) << "switched off, it stays as it was";
    tray->Owner().SetActive(true);
    EXPECT_EQ(breaks.ForceMultiplier(), 1);
}

TEST_F(TraysTest, ASpotSeesNoMoreThanSixCollidersAndEachItemOnce) {
    SceneObject& spot = Spawn(R"({"position": [3, 1, 0], "components": {"ServPoint": {"detectServableRadius": 0.3}}})");
    // These stand from x = 2.85 to 3.15, within 0.15 m of the spot and so well inside its 0.3 m,
    // while the one at x = 5 is out of reach. Seven are near and six come back, so it is the limit
    // that leaves one out.
    for (int i = 0; i < 7; ++i) Glass({3 + 0.05f * float(i - 3), 1.05f, 0});
    Glass({5, 1.05f, 0});
    RunFrames(2);
    std::vector<Ref<IServable>> near;
    spot.GetComponent<ServPoint>()->CheckForNearServables(near);
    EXPECT_EQ(near.size(), 6u);
}

TEST_F(TraysTest, TheCacheBuildsOnlyWhatItRecordedAndLeavesABodyThatIsStillThere) {
    ServItem& glass = Glass({2, 1.05f, 0});
    Pickup& pickup = *glass.GetComponent<Pickup>();
    // Nothing has been recorded yet, so this must not build a second body beside the one there.
    glass.PhysicsCache().Restore(pickup, glass.Owner());
    EXPECT_EQ(glass.Owner().GetComponents<RigidBody>().size(), 1u) << "still has its body";
    ASSERT_FALSE(glass.PhysicsCache().HasRecord());

    glass.PhysicsCache().CacheAndDestroy(pickup, glass.Owner());
    RunFrames();
    ASSERT_FALSE(pickup.RigidbodyRoot());
    glass.PhysicsCache().Restore(pickup, glass.Owner());
    ASSERT_TRUE(pickup.RigidbodyRoot());
    EXPECT_FLOAT_EQ(pickup.RigidbodyRoot()->Mass(), 0.3f) << "as it was, not a body of nothing";
}

TEST_F(TraysTest, ARebuiltBodyLiesAsItsHoldersClaimItWhenItIsBuiltNotAsTheyDidWhenItWasTaken) {
    ServItem& glass = Glass({2, 1.05f, 0});
    Pickup& pickup = *glass.GetComponent<Pickup>();
    // The addresses of these two serve as the claimants' keys, so their equal values don't matter.
    const int thrower = 0, culler = 0;
    // The claim makes the body kinematic with a drag of 4 at the moment it is recorded. A plain
    // copy would bring both back; as the claim is released before Restore, the body must return
    // dynamic and with its own drag.
    pickup.Arbiter().Claim(&thrower, {.reason = PickupHolding::Thrown, .mode = BodyMode::Kinematic, .drag = 4.f});
    glass.PhysicsCache().CacheAndDestroy(pickup, glass.Owner());
    pickup.Arbiter().Release(&thrower);
    glass.PhysicsCache().Restore(pickup, glass.Owner());
    ASSERT_TRUE(pickup.RigidbodyRoot());
    EXPECT_FALSE(pickup.RigidbodyRoot()->IsKinematic()) << "nobody holds it any more";
    EXPECT_FLOAT_EQ(pickup.RigidbodyRoot()->Drag(), 0) << "its own drag, not the throw's";
    EXPECT_FLOAT_EQ(pickup.RigidbodyRoot()->Mass(), 0.3f);

    RunFrames();
    glass.PhysicsCache().CacheAndDestroy(pickup, glass.Owner());
    // The reverse case: recorded free and claimed while there is no body, so the claim has to be
    // applied to the body when it is built.
    pickup.Arbiter().Claim(&culler, {.reason = PickupHolding::Culled, .mode = BodyMode::Kinematic});
    glass.PhysicsCache().Restore(pickup, glass.Owner());
    EXPECT_TRUE(pickup.RigidbodyRoot()->IsKinematic()) << "claimed still while it had no body";
    pickup.Arbiter().Release(&culler);
    EXPECT_FALSE(pickup.RigidbodyRoot()->IsKinematic());
}

TEST_F(TraysTest, TheCacheTakesAnItemsJointsWithItsBodiesAndTiesThemAgainToWhatIsStillThere) {
    // A bottle with a swinging tag on a hinge, and a charm fixed to the tag.
    ServItem& bottle = *Spawn(R"({"layer": "Pickups", "position": [2, 1.05, 0], "components": {
        "RigidBody": {"mass": 0.4}, "CylinderCollider": {"radius": 0.03, "height": 0.1}, "Pickup": {},
        "ServItem": {"bottomPoint": "Bottom",
                     "physicsCache": {"additionalRigidbodies": ["Tag", "Tag/Charm"],
                                     "additionalJoints": ["Tag", "Tag/Charm"]}}},
        "children": {"Bottom": {"position": [0, -0.05, 0]},
            "Tag": {"position": [0.04, 0, 0], "components": {"RigidBody": {"mass": 0.01},
                "HingeJoint": {"connectedBody": "..", "anchor": [0, 0.02, 0], "connectedAnchor": [0.04, 0.02, 0],
                               "axis": [0, 0, 1], "limits": [-40, 30], "breakForce": 50}},
                "children": {"Charm": {"position": [0, -0.02, 0], "components": {"RigidBody": {"mass": 0.005},
                    "FixedJoint": {"connectedBody": "..", "enableCollision": true}}}}}}})")
                            .GetComponent<ServItem>();
    Pickup& pickup = *bottle.GetComponent<Pickup>();
    SceneObject& tag = *bottle.Owner().Find("Tag");
    SceneObject& charm = *bottle.Owner().Find("Tag/Charm");
    RunFrames();

    bottle.PhysicsCache().CacheAndDestroy(pickup, bottle.Owner());
    RunFrames();
    EXPECT_FALSE(tag.GetComponent<HingeJoint>());
    EXPECT_FALSE(tag.GetComponent<RigidBody>());
    EXPECT_FALSE(charm.GetComponent<FixedJoint>());

    bottle.PhysicsCache().Restore(pickup, bottle.Owner());
    const Ref<HingeJoint> hinge = tag.GetComponent<HingeJoint>();
    ASSERT_TRUE(hinge) << "a hinge again, not just any joint";
    EXPECT_EQ(hinge->ConnectedBody().Get(), pickup.RigidbodyRoot().Get()) << "tied to the bottle's new body";
    EXPECT_EQ(hinge->Limits(), (AngleRange{-40, 30}));
    EXPECT_EQ(hinge->Anchor(), Vec3(0, 0.02f, 0));
    // The hinge was given its connected anchor, and the charm's joint was not, so the checks cover
    // both kinds. The values agree: the tag sits 0.04 m to the side and its anchor 0.02 m up,
    // which is (0.04, 0.02, 0) seen from the bottle.
    EXPECT_FALSE(hinge->HasAutomaticConnectedAnchor());
    EXPECT_EQ(hinge->ConnectedAnchor(), Vec3(0.04f, 0.02f, 0));
    EXPECT_EQ(hinge->GetAxis(), Vec3(0, 0, 1));
    EXPECT_FLOAT_EQ(hinge->BreakForce(), 50);
    const Ref<FixedJoint> fixed = charm.GetComponent<FixedJoint>();
    ASSERT_TRUE(fixed);
    EXPECT_TRUE(fixed->BodiesCollide());
    EXPECT_TRUE(fixed->HasAutomaticConnectedAnchor());
    EXPECT_EQ(fixed->ConnectedBody().Get(), tag.GetComponent<RigidBody>().Get()) << "the tag's body is built first";

    // Taken away again, and the tag's body is gone for good meanwhile: the charm comes back tied to the world.
    RunFrames();
    bottle.PhysicsCache().CacheAndDestroy(pickup, bottle.Owner());
    RunFrames();
    // Destroying the tag would take its children along, so the charm is moved out first, keeping
    // its place in the world.
    charm.SetParent(nullptr, Keep::WorldPose);
    tag.Destroy();
    RunFrames();
    bottle.PhysicsCache().Restore(pickup, bottle.Owner());
    ASSERT_TRUE(charm.GetComponent<FixedJoint>());
    EXPECT_FALSE(charm.GetComponent<FixedJoint>()->ConnectedBody());
    // The record is used up even though one of its bodies had no object to return to.
    EXPECT_FALSE(bottle.PhysicsCache().HasRecord());
}

TEST_F(TraysTest, ATrayWithFewerStaticPointsThanServingPointsIsAContentError) {
    // Has to stand before the Spawn that raises the error, whose text must name the field. Two
    // serving points face one static point here.
    ExpectedError expected("servStaticPoints");
    Spawn(
        R"({"components": {"ServTray": {"servContainer": "C", "servContainerStatic": "S", "servPoints": ["C/A", "C/B"],
        "servStaticPoints": ["S/A"]}}, "children": {"C": {"children": {"A": {}, "B": {}}}, "S": {"children": {"A": {}}}}})");
}

}  // namespace
}  // namespace fernwick
