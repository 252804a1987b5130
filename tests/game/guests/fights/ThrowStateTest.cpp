/*
 * Checks how a guest fights a target it cannot walk to: it throws a bottle, which must hurt the
 * target once and then return to its ordinary physics. Two tests start a fight through the fight
 * creator and watch the state machine, the dropped pickup and the target's health. Another skips
 * the guest and runs the throw routine on bottles launched by hand, to control exactly which part
 * meets the target. The last checks the launch velocity by arithmetic alone.
 */
#include "../GuestsTest.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "game/actors/body/health/FightTarget.h"
#include "game/actors/body/health/HealthContainer.h"
#include "game/actors/holding/PickupHoldModule.h"
#include "game/grab/pickups/Pickup.h"
#include "game/grab/pool/PickupPoolingItem.h"
#include "game/guests/fights/ActorThrowHelper.h"
#include "game/guests/fights/FightCreator.h"
#include "game/props/breakables/Breakable.h"
#include "support/Near.h"

namespace fernwick {
namespace {

/// A guest with bottles to throw, on a floor that a gap of four metres parts from the island where its target
/// stands.
class ThrowStateTest : public GuestTest {
protected:
    // The floor covers z from -6 to 2 and the island from 5 to 9, with both tops at y = 0, so no
    // walkable surface joins them. The dummy stands in the island's middle on the Player layer,
    // the one the hand-run throws look for. A changed size or position that let the two meet would
    // give the guest a way to walk over.
    ThrowStateTest()
        : GuestTest(R"({"templates": [{"layer": "Pickups", "components": {
            "RigidBody": {"mass": 0.5, "drag": 0.3}, "CylinderCollider": {"radius": 0.035, "height": 0.24}, "Pickup": {},
            "GripFixed": {}, "PickupPoolingItem": {"itemType": "Bottle"}}}]})") {
        Spawn(R"({"components": {"NavigationSurface": {}, "PathfindingCalculatorService": {}}, "children": {
            "Floor": {"position": [0, -0.1, -2], "components": {"BoxCollider": {"size": [20, 0.2, 8]}}},
            "Island": {"position": [0, -0.1, 7], "components": {"BoxCollider": {"size": [4, 0.2, 4]}}}}})");
        Spawn(R"({"components": {"FightsTestServicesInstaller": {}}})");
        Spawn(R"({"name": "Actors", "components": {"ActorsContainer": {},
            "ActorsContainerInstaller": {"actorsContainer": "."}}})");
        SceneObject& fights = Spawn(R"({"components": {"FightCreator": {"playerFightTarget": "Dummy:FightTarget"},
            "FightCreatorInstaller": {"fightCreator": "."}},
          "children": {"Dummy": {"position": [0, 0, 7], "layer": "Player", "components": {
            "FightTarget": {"head": "Head", "body": "."}, "HealthContainer": {"fightTarget": ".:FightTarget"},
            "CapsuleCollider": {"radius": 0.3, "height": 1.8, "center": [0, 0.9, 0]}},
            "children": {"Head": {"position": [0, 1.6, 0]}}}}})");
        creator = fights.GetComponent<FightCreator>();
        health = fights.Find("Dummy")->GetComponent<HealthContainer>();
        RunFrames();
    }

    Ref<FightCreator> creator;
    Ref<HealthContainer> health;
};

TEST_F(ThrowStateTest, WithNoWayToItsTargetAGuestThrowsABottleThatHitsForTen) {
    // Bottles are all that the floor has to throw.
    Actor& guest = NewGuestOf("punk", R"("position": [0, 0, -1], "children": {"States": {"children": {
        "Throw": {"components": {"ActorThrowObjectState": {"objectTypes": ["Bottle"]}}}}}})");
    RunFrames(2);
    int throws = 0;
    // The listener is added before the fight starts, so that the change into Throw cannot be
    // missed. It counts entries into the state, which is how a second throw would show up.
    guest.GetModule<StateMachineModule>()->StateChanged.Add(
        &guest, [&](int, int to) { throws += to == int(ActorStates::Throw); });
    creator->FightWithPlayer(guest);
    ASSERT_TRUE(RunUntil([&] { return health->CurrentHealth() < 100; }, 10));
    EXPECT_EQ(throws, 1);
    EXPECT_NEAR(health->CurrentHealth(), 90, 0.1f);
    // One throw, and it goes back to what it did.
    ASSERT_TRUE(RunUntil([&] { return guest.GetModule<StateMachineModule>()->IsState(ActorStates::Idle); }, 5));
    // A guest that threw again would do so after returning to Idle, so the count is checked once
    // more after two quiet seconds.
    RunSeconds(2);
    EXPECT_EQ(throws, 1);
}

TEST_F(ThrowStateTest, AThrownBottleFliesWithoutDragUnderTheThrowsClaimAndLandsAsItWasSetUp) {
    Actor& guest = NewGuestOf("punk", R"("position": [0, 0, -1], "children": {"States": {"children": {
        "Throw": {"components": {"ActorThrowObjectState": {"objectTypes": ["Bottle"]}}}}}})");
    RunFrames(2);
    Ref<Pickup> bottle;
    // The bottle is known only once the guest drops it. Until then the reference is empty, which
    // is why the wait below tests it before asking who holds it.
    guest.GetModule<PickupHoldModule>()->OnDropPickup.Add([&](PickupPoolingItem& item) { bottle = item.GetPickup(); });
    creator->FightWithPlayer(guest);
    ASSERT_TRUE(RunUntil([&] { return bottle && bottle->Holding() == PickupHolding::Thrown; }, 10));
    const RigidBody& body = *bottle->GetRigidbody();
    EXPECT_FALSE(body.IsKinematic());
    // The template gives the bottle a drag of 0.3, so zero here shows that the throw has changed
    // it for the flight. The last checks look for 0.3 again after the hit, along with no holder
    // and no excluded layers.
    EXPECT_EQ(body.Drag(), 0);
    ASSERT_TRUE(RunUntil([&] { return health->CurrentHealth() < 100; }, 5));
    RunFrames(2);
    EXPECT_EQ(bottle->Holding(), PickupHolding::Free);
    EXPECT_NEAR(body.Drag(), 0.3f, 1e-6f) << "a pooled bottle would keep no drag for the rest of the evening";
    EXPECT_TRUE(body.ExcludeLayers().IsEmpty());
}

TEST_F(ThrowStateTest, ABottleThatBurstsOnItsTargetHurtsItWhicheverPartMeetsHim) {
    Spawn(R"({"components": {"BreakablesLogicInstaller": {},
            "GrabHistory": {}, "GrabHistoryInstaller": {"grabHistory": "."}},
        "children": {"Hand": {"position": [0, 1, -2], "components": {"HandsGrabber": {"attachPoint": "."},
            "HandsColliders": {}, "VRCoreInstaller": {"handsGrabber": ".", "handsColliders": "."}}}}})");
    // Its body's origin is at the base, which may lead, trail or pass him by.
    struct Way {
        const char* name;
        float x;
        Vec3 rotation;
    };
    // The collider runs from the origin to 0.3 along the bottle's own y axis. Turned by -90 about
    // z at x = -0.36, it covers x from -0.36 to -0.06: the base passes 0.06 outside the dummy's
    // radius of 0.3 while the other end strikes him. The third way mirrors this. A hit judged by
    // the origin alone would miss both.
    const Way ways[] = {{"neck first", 0, {90, 0, 0}},
                        {"side on, the base passing beside him", -0.36f, {0, 0, -90}},
                        {"side on, the base passing beside him the other way", 0.36f, {0, 0, 90}}};
    float left = 100;
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        SceneObject& bottle = Spawn(fmt::format(R"({{"position": [{}, 1.5, 4], "rotation": [{}, {}, {}],
            "layer": "Pickups", "components": {{"RigidBody": {{"mass": 0.5, "useGravity": false}},
            "CylinderCollider": {{"radius": 0.035, "height": 0.3, "center": [0, 0.15, 0]}}, "Pickup": {{}},
            "Breakable": {{"pickup": "."}}, "BreakOnCollision": {{"breakForce": 0.1}}}}}})",
                                                way.x, way.rotation.x, way.rotation.y, way.rotation.z));
        RunFrames();
        const Ref<Breakable> breakable = bottle.GetComponent<Breakable>();
        // Gravity is off, so the bottle keeps its height of 1.5, where the capsule is still at its
        // full radius. It has less than 3 m to cover at 6 m/s, about half a second, well within
        // the 2 s wait.
        bottle.GetComponent<RigidBody>()->SetVelocity({0, 0, 6});
        creator->StartRoutine(ActorThrowHelper::SimulateThrowTrajectory(
            bottle.GetComponent<Pickup>(), creator->PlayerFightTarget(), LayerMask::Of({"Player"}), 10, 4, 0.5f, 2,
            {.breakable = breakable}));
        ASSERT_TRUE(RunUntil([&] { return breakable->IsBreaked(); }, 2)) << "it bursts on him";
        // The expected value drops inside the check itself: 90, 80, then 70. The dummy is not
        // reset between ways, so one hit that failed to count, or counted twice, would upset the
        // later ones too.
        EXPECT_NEAR(health->CurrentHealth(), left -= 10, 0.1f);
    }
    // One that passes a hand's breadth beside him is no hit.
    SceneObject& bottle = Spawn(R"({"position": [0.45, 1.5, 4], "rotation": [90, 0, 0], "layer": "Pickups",
        "components": {"RigidBody": {"mass": 0.5, "useGravity": false},
            "CylinderCollider": {"radius": 0.035, "height": 0.3, "center": [0, 0.15, 0]}, "Pickup": {},
            "Breakable": {"pickup": "."}, "BreakOnCollision": {"breakForce": 0.1}}})");
    RunFrames();
    // Flying lengthwise at x = 0.45 with a radius of 0.035, the bottle comes no nearer than 0.415
    // to the dummy's axis, about 0.115 clear of his side. In 1.5 s it travels some 9 m, from z = 4
    // to far beyond him at z = 7.
    bottle.GetComponent<RigidBody>()->SetVelocity({0, 0, 6});
    creator->StartRoutine(ActorThrowHelper::SimulateThrowTrajectory(
        bottle.GetComponent<Pickup>(), creator->PlayerFightTarget(), LayerMask::Of({"Player"}), 10, 4, 0.5f, 2,
        {.breakable = bottle.GetComponent<Breakable>()}));
    RunSeconds(1.5f);
    EXPECT_GT(health->CurrentHealth(), left - 0.1f) << "he mends meanwhile, and takes nothing";
    EXPECT_FALSE(bottle.GetComponent<Breakable>()->IsBreaked());
}

// Puts the velocity back into from + v * t + g * t² / 2 and expects the mark. With t = 0.8 the
// gravity term is 0.32 * g; if gravity points straight down, v must be 2 / 0.8 = 2.5 along x and 6
// / 0.8 = 7.5 along z.
TEST_F(ThrowStateTest, AnArcReachesItsMarkInTheFlightTime) {
    const Vec3 from(0, 1.3f, 0), to(2, 1.6f, 6);
    const Vec3 v = ActorThrowHelper::CalculateBallisticVelocity(from, to, 0.8f);
    const Vec3 g = Physics::Gravity();
    EXPECT_TRUE(test::Near(from + v * 0.8f + g * (0.5f * 0.8f * 0.8f), to, 1e-4f));
}

}  // namespace
}  // namespace fernwick
