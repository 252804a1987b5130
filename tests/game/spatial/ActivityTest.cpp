/*
 * Checks when physics objects far from the player are put to sleep and what wakes them again. The
 * fixture lays a floor, places crates 20 m away and moves the player along x, whose presence area
 * reaches a crate from 18 but not from 0. Sleeping shows as an inactive controller, with a
 * kinematic body or a disabled articulation beneath it. Changes need frames to arrive, and sleep
 * also needs a wait of about 3 s, so the tests run time between a move and its check.
 */
#include "SpatialTest.h"
#include "engine/physics/ArticulationBody.h"
#include "engine/physics/RigidBody.h"
#include "game/spatial/activity/ActivityController.h"
#include "game/spatial/activity/DynamicActivationZoneLogic.h"
#include "game/spatial/activity/ObjectActivityController.h"

namespace fernwick {
namespace {

// Holds off its object's sleep for as long as `clings` is set. It starts out unset, so crates
// sleep normally unless a test says otherwise.
struct Clinger : Component, IDeactivationBlocker {
    static void Describe(Schema<Clinger>& schema) { schema.NoSettings(); }
    bool IsCanBeDeactivated() const override { return !clings; }
    bool clings = false;
};

class Activity : public SpatialTest {
protected:
    // A slab 1 m thick with its middle at -0.5, so its top lies at height 0 and a crate at 0.5
    // rests on it.
    Activity() { Spawn(R"({"position": [0, -0.5, 0], "components": {"BoxCollider": {"size": [100, 1, 100]}}})"); }

    /// A crate on the floor, 20 m from the player.
    static SceneObject& NewCrate(std::string_view components) {
        return Spawn(fmt::format(R"({{"position": [20, 0.5, 0], "components": {{"RigidBody": {{}}, "BoxCollider": {{}},
            "Clinger": {{}}, "DistanceCheckAgent": {{"agentType": "Prop", "collectAreas": true}}, {}}}}})",
                                 components));
    }
    // `more` is pasted straight after the controller's settings, so it has to begin with a comma.
    static ObjectActivityController& NewProp(std::string_view more = "") {
        return *NewCrate(fmt::format(R"("ObjectActivityController": {{"isCatPresensDependent": true}}{})", more))
                    .GetComponent<ObjectActivityController>();
    }
    void StandAt(float x) {
        player.SetPosition({x, 1, 0});
        // The move is noticed by the area checks in later frames, so a check right after
        // SetPosition would still see the old state.
        RunFrames(3);
    }

    // Being a member, the player is spawned before the constructor's body lays the floor. The
    // presence area sits on the same object, so it travels along and takes its scale of 6.
    SceneObject& player = Spawn(R"({"tag": "MainCamera", "scale": 6, "components": {
        "Camera": {}, "DistanceCheckAgent": {"agentType": "Player", "collectAreas": true},
        "DistanceCheckArea": {"areaFunction": "ActivityPresenceArea", "areaZoneType": "Stage"}}})");
};

TEST_F(Activity, AFarPropSleepsWakesAsThePlayerNearsAndSleepsAgainOnlyAtRest) {
    ObjectActivityController& prop = NewProp(R"(, "PickupExcludeLayerHandler": {})");
    RigidBody& body = *prop.GetComponent<RigidBody>();
    // Still awake at 2.9 s and asleep at 3.1 s, which pins the wait before sleep to about 3 s.
    RunSeconds(2.9f);
    EXPECT_TRUE(prop.IsActive());
    RunSeconds(0.2f);
    EXPECT_TRUE(!prop.IsActive() && body.IsKinematic() && body.ExcludeLayers().Contains(15));

    StandAt(18);
    // Waking has to undo both changes of sleep: the body moves freely again and excludes no
    // layers.
    EXPECT_TRUE(prop.IsActive() && !body.IsKinematic() && body.ExcludeLayers().IsEmpty());

    // Thrown upwards just as the player leaves. The height checked at the end is that of a crate
    // on the floor, so sleep waited for it to land and did not freeze it in the air.
    body.SetVelocity({0, 5, 0});
    StandAt(0);
    ASSERT_TRUE(RunUntil([&] { return !prop.IsActive(); }));
    EXPECT_NEAR(body.Position().y, 0.5f, 0.02f);
}

TEST_F(Activity, ABlockerHoldsOffSleepAndALockedBodyStaysKinematic) {
    ObjectActivityController& prop = NewProp();
    RigidBody& body = *prop.GetComponent<RigidBody>();
    StandAt(18);
    prop.GetComponent<Clinger>()->clings = true;
    StandAt(0);
    // Well past the usual wait, so the blocker alone keeps the prop awake.
    RunSeconds(5);
    EXPECT_TRUE(prop.IsActive());
    prop.GetComponent<Clinger>()->clings = false;
    // Two frames are enough after the blocker lets go: the wait has run out already and does not
    // begin anew.
    RunFrames(2);
    EXPECT_FALSE(prop.IsActive());

    // The lock is taken while the prop sleeps. Waking must then activate the prop without handing
    // the body back to physics.
    prop.AddKinematicLock(body);
    StandAt(18);
    EXPECT_TRUE(prop.IsActive() && body.IsKinematic());
}

TEST_F(Activity, LeavingWhileItIsAsleepStillLetsTheNextVisitWakeIt) {
    ObjectActivityController& prop = NewProp();
    ActivityController& simple =
        *NewCrate(R"("ActivityController": {"playerZoneType": "Stage"})").GetComponent<ActivityController>();
    StandAt(18);
    // Both controllers are put to sleep by hand with the player beside them. They must still
    // register the player's leaving, or the return would not count as a new visit.
    prop.DeactivateObject(true, true);
    simple.DeactivateObject(true, true);
    EXPECT_FALSE(prop.IsActive() || simple.IsActive());
    StandAt(0);
    StandAt(18);
    EXPECT_TRUE(prop.IsActive() && simple.IsActive());
}

TEST_F(Activity, AnActivationZoneWakesAFarPileAndSkipsALostArea) {
    const std::array pile{&NewProp(), &NewProp()};
    // Sets the second crate on top of the first, as both are spawned at the same place.
    pile[1]->Owner().SetPosition({20, 1.5f, 0});
    // One zone is gone before the logic is used, so it has to pass over the lost one and still
    // wake the pile.
    Scenes::Find("**/Zone1")->Destroy();
    RunSeconds(4);

    Scenes::Services().Resolve<DynamicActivationZoneLogic>()->ActivateZoneIn({20, 1, 0}, 1, 2);
    RunFrames(3);
    EXPECT_TRUE(pile[0]->IsActive() && pile[1]->IsActive());
    // The player stays away throughout, so the wake given by the zone must wear off by itself.
    EXPECT_TRUE(RunUntil([&] { return !pile[0]->IsActive() && !pile[1]->IsActive(); }));
}

TEST_F(Activity, ThePlayersRoomWakesObjectsByEitherRoute) {
    NewArea(R"("areaZoneType": "Bar", "areaFunction": "GameZoneArea")", {-10, 1, 0}, Vec3(4));
    // The first route: the controller itself lists the room among its active areas. The crate is
    // 30 m from the room's middle, so the player's own presence area cannot be what wakes it.
    ObjectActivityController& own = *NewCrate(R"("ObjectActivityController":
        {"isCatPresensDependent": true, "isCatPresensDependentByArea": true, "activeAreas": ["Bar"]})")
                                         .GetComponent<ObjectActivityController>();
    // The second route: a separate controller watches an agent and passes the room's state on to
    // the controllers it lists.
    SceneObject& lever = Spawn(R"({"components": {
        "ArticulationBody": {"immovable": true}, "ObjectActivityController": {},
        "AreaBasedActivityController": {"targetAgent": "Eye", "areaType": "Bar", "activityControllers": ["."],
                                        "useDelayedDeactivation": true}},
        "children": {"Eye": {"components": {"DistanceCheckAgent": {"agentType": "Player"}}}}})");
    // The agent is spawned under the lever, where the path "Eye" finds it, and then moved to the
    // player. Keeping the local pose puts it at the player's position, so it enters the room with
    // them.
    lever.Find("Eye")->SetParent(&player, Keep::LocalPose);
    // Adds two booleans: 0 when both sleep, 2 when both are awake, and 1 would show that one route
    // failed.
    const auto awake = [&] { return own.IsActive() + lever.GetComponent<ArticulationBody>()->IsEnabled(); };

    RunSeconds(5);
    EXPECT_EQ(awake(), 0);
    StandAt(-10);
    EXPECT_EQ(awake(), 2);
    StandAt(0);
    RunSeconds(2);
    EXPECT_EQ(awake(), 0);
}

TEST_F(Activity, AGuestWalkingIntoASleepingPropWakesItForAWhile) {
    ObjectActivityController& prop =
        NewProp(R"(, "CollisionActivityActivator": {"autoDeactivateDelay": 2, "collisionLayer": "ActorBodies"})");
    RunSeconds(4);
    // Ends the test if the prop is awake, since the loop below would then stop at once and prove
    // nothing.
    ASSERT_FALSE(prop.IsActive());
    // A shin, kinematic as the limbs of a walking guest are: first on a layer that is no guest's, then on a guest's.
    for (const std::string_view layer : {"Hands", "ActorBodies"}) {
        SceneObject& leg = Spawn(fmt::format(R"({{"position": [18, 0.5, 0], "layer": "{}", "components": {{
            "RigidBody": {{"kinematic": true}}, "CapsuleCollider": {{"radius": 0.05}}}}}})",
                                             layer));
        for (int i = 1; i <= 40 && !prop.IsActive(); ++i) {
            // Steps of 0.1 m every 0.02 s, or 5 m/s, from x 18 to at most 22, which carries the
            // shin right through the crate at 20.
            leg.GetComponent<RigidBody>()->MovePosition({18 + 0.1f * i, 0.5f, 0.3f});
            RunSeconds(0.02f);
        }
        EXPECT_EQ(prop.IsActive(), layer == "ActorBodies") << layer;
        // Removed so that it no longer touches the prop when the time until sleep is measured.
        leg.Destroy();
    }
    // The activator's delay is 2 s: the prop is awake after 1.9 s and must be asleep within the
    // second after that.
    RunSeconds(1.9f);
    EXPECT_TRUE(prop.IsActive());
    EXPECT_TRUE(RunUntil([&] { return !prop.IsActive(); }, 1));
}

}  // namespace
}  // namespace fernwick
