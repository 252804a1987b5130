/*
 * Puts the scene's one hand through grabbing, carrying, swapping and dropping, and tries the
 * helpers around it. Tests spawn items from JSON, call `Grab`, let frames run and then read both
 * sides: what the hand says it holds, and the item's scale, parent and body. The waiting matters,
 * because a grab without `instant` is a flight that takes time, while an instant one has raised
 * its events by the time the call returns.
 */
#include "game/grab/GrabTest.h"
#include "game/grab/activators/ArticulationPickupLimiter.h"
#include "game/grab/hand/GrabHistory.h"
#include "game/grab/hand/GripDetector.h"
#include "game/grab/hand/HandAttractor.h"
#include "game/grab/helpers/CollisionFeedback.h"
#include "game/grab/helpers/PickupDistanceUngrabber.h"
#include "game/grab/helpers/PickupTriggerHandImpulse.h"
#include "game/grab/pickups/PickupsLogic.h"

namespace fernwick::test {

class TheHand : public GrabTest {};

TEST_F(TheHand, FliesAnItemInAndCarriesIt) {
    Pickup& item = Item({2, 1, 0}, R"("Pickup": {"localPositionOffsetInHand": [0, 0, 0.1], "grabScale": 0.5})");
    Hand().Grab(&item);
    RunFrames(7);
    // Seven frames carry the item about 1.1 m of its 2 m. In flight the hand reports a transition
    // while the item doesn't count as grabbed yet; by frame 17 both have changed over.
    EXPECT_NEAR(item.Owner().Position().x, 0.9f, 0.05f);
    EXPECT_TRUE(Hand().PickupInTransition());
    EXPECT_FALSE(item.CheckIsGrabbed());

    RunFrames(10);
    EXPECT_TRUE(item.CheckIsGrabbed());
    EXPECT_FALSE(Hand().PickupInTransition());
    EXPECT_FALSE(item.GetComponent<Collider>()->IsEnabled());
    Hand().Owner().SetPosition({3, 2, 0});
    RunFrames(5);
    // The hand's (3, 2, 0) plus the offset of 0.1 along z. The offset keeps its full length
    // although the item is held at half scale.
    EXPECT_TRUE(Near(item.Owner().Position(), {3, 2, 0.1f}));
    EXPECT_EQ(item.Owner().LocalScale(), Vec3(0.5f));

    const Ref<Collider> palm = Hand().GetComponentInChildren<Collider>();
    Hand().Drop();
    RunSeconds(0.1f);
    EXPECT_TRUE(palm->IsTrigger());
    RunSeconds(2);
    EXPECT_FALSE(palm->IsTrigger());
    EXPECT_NEAR(item.Owner().Position().y, 0.1f, 0.01f);
    EXPECT_EQ(item.Owner().LocalScale(), Vector::One);
}

TEST_F(TheHand, TellsOfASwapInOrder) {
    Pickup& first = Item({1, 1, 0});
    Pickup& second = Item({2, 1, 0});
    Hand().Grab(&first, true);
    std::string heard;
    const auto note = [&](auto& event, const char* name) { event.Add([&heard, name] { heard += name; }); };
    note(second.OnPreGrab, "pre ");
    note(Hand().OnBeginGrab, "begin ");
    note(first.OnUngrabbed, "dropped ");
    note(Hand().OnEndUngrab, "empty ");
    note(second.OnGrabbed, "grabbed ");
    note(Get<PickupsLogic>().OnPickupGrabbed, "hub ");
    note(Hand().OnEndGrab, "end ");
    note(second.MainGrip()->OnGrab, "grip");

    Hand().Grab(second.MainGrip(), HandType::Right, {.instant = true});
    // The new item speaks before the old one is let go, and the hand is empty before the new one
    // counts as grabbed. Listeners may lean on this order, so moving a step inside `Grab` changes
    // what they find.
    EXPECT_EQ(heard, "pre begin dropped empty grabbed hub end grip");
    Quit();
}

TEST_F(TheHand, RefusesWhatIsNotForIt) {
    Hand().Grab(Item({1, 1, 0}).MainGrip(), HandType::Left);
    EXPECT_FALSE(Hand().IsGrabbed());
    for (const char* grip : {R"("GripFixed": {"singleHandGrab": "Left"})", R"("GripFixed": {"enabled": false})"}) {
        Hand().Grab(&Item({2, 1, 0}, grip));
        EXPECT_FALSE(Hand().IsGrabbed()) << grip;
    }
}

TEST_F(TheHand, LeavesNoItemAtTheWrongSizeWhenDropsOverlap) {
    Pickup& first = Item({1, 1, 0}, R"("Pickup": {"grabScale": 0.3})");
    Hand().Grab(&first, true);
    Hand().Grab(&Item({2, 1, 0}), true);
    // No frame runs between the swap and this drop, nor before the check, so the first item's
    // scale of 0.3 must be undone within the calls themselves and not by something that finishes
    // later.
    Hand().Drop();
    EXPECT_EQ(first.Owner().LocalScale(), Vector::One);
}

TEST_F(TheHand, IsEmptyOnceItsItemIsDestroyed) {
    for (const bool arrived : {true, false}) {
        Pickup& item = Item({1, 1, 0});
        Hand().Grab(&item, arrived);
        item.Owner().Destroy();
        RunFrames(2);
        EXPECT_FALSE(Hand().IsGrabbed());
    }
}

TEST_F(TheHand, KeepsAnItemFreeThatAListenerDropsOnArrival) {
    Pickup& item = Item({1, 1, 0});
    // The drop happens inside the event, in the middle of the arrival that raises it. Whatever the
    // hand still does after raising it must not tie the item to itself again, so the parent is
    // checked well after the flight.
    item.OnGrabbed.Add([] { Hand().Drop(); });
    Hand().Grab(&item);
    RunSeconds(0.5f);
    EXPECT_EQ(item.Owner().Parent(), nullptr);
    EXPECT_FALSE(Hand().IsGrabbed());
}

TEST_F(TheHand, HoldsAnArticulatedItemStepByStep) {
    Pickup& item = Item({1, 1, 0}, R"("RigidBody": null, "ArticulationBody": {"immovable": true})");
    Hand().Grab(&item);
    RunSeconds(1);
    // An articulated item is still in transition after a second, even at the hand, where a rigid
    // one would have been handed over. Its body starts immovable yet gets here, and the drop must
    // give that setting back.
    EXPECT_TRUE(Hand().PickupInTransition());
    EXPECT_TRUE(Near(item.Owner().Position(), HandPosition));
    Hand().Drop();
    EXPECT_TRUE(item.ArticulationRoot()->IsImmovable());
}

// A turntable on a stand: taken by its plate, which hangs on the stand's joint, it stays where it is and turns as the
// hand turns about it, and is let go once the hand goes off too far.
TEST_F(TheHand, TurnsAnItemOnAJointOfSomethingElseWithoutTearingItOff) {
    auto& stand =
        Make<ArticulationBody>(R"({"position": [1, 0.5, 0], "components": {"ArticulationBody": {"immovable": true}},
        "children": {"Plate": {"prefab": "prefabs/item", "components": {"RigidBody": null,
            "ArticulationBody": {"mass": 5, "jointType": "Revolute", "axis": "Y", "useGravity": false}}}}})");
    SceneObject& plate = *stand.Owner().Find("Plate");
    Pickup& item = *plate.GetComponent<Pickup>();
    ArticulationBody& link = *plate.GetComponent<ArticulationBody>();
    RunFrames(2);
    Hand().Grab(&item);
    RunSeconds(0.3f);
    EXPECT_TRUE(item.CheckIsGrabbed()) << "taken at once, with no flight";
    EXPECT_TRUE(Near(plate.Position(), {1, 0.5f, 0})) << "where it stands";
    EXPECT_TRUE(plate.GetComponent<Collider>()->IsEnabled()) << "still solid";

    // The hand swings a quarter turn about the plate, over a second.
    for (int frame = 1; frame <= 50; ++frame) {
        // Frame 1 gives 1.8 degrees and frame 50 gives 90. The arm starts at (0, 1, 0), where the
        // hand already is, so the swing begins without a jump; it ends at (1, 1, 1).
        const float angle = frame * 90.0f / 50;
        Hand().Owner().SetPosition(Vec3(1, 1, 0) + Euler(0, angle, 0) * Vec3(-1, 0, 0));
        Hand().Owner().SetRotation(Euler(0, angle, 0));
        RunFrames(1);
    }
    RunSeconds(0.2f);
    EXPECT_NEAR(link.JointPosition()[0], 90, 3) << "turned with the hand";
    EXPECT_TRUE(Near(plate.Position(), {1, 0.5f, 0}, 0.01f)) << "and still on its stand";
    EXPECT_TRUE(Hand().IsGrabbed());

    // Through the swing the hand kept its hold from about 1.1 m away. Here it is about 3 m from
    // the plate, beyond what the hold allows.
    Hand().Owner().SetPosition({4, 1, 0});
    RunSeconds(0.1f);
    EXPECT_FALSE(Hand().IsGrabbed()) << "left too far behind";
    EXPECT_FALSE(item.CheckIsGrabbed());
}

TEST_F(TheHand, LendsAnItemItsHeldInertiaOnlyWhileItIsHeld) {
    for (const char* settings :
         {R"("Pickup": {"uniqueTensorOnGrab": true, "tensorOnGrab": 2})", R"("PickupTensor": {"tensor": 2})"}) {
        Pickup& item = Item({1, 1, 0}, settings);
        RunFrames();
        Hand().Grab(&item, true);
        EXPECT_EQ(item.Body()->InertiaTensor(), Vec3(2)) << settings;
        Hand().Drop();
        EXPECT_TRUE(item.Body()->HasAutomaticInertiaTensor()) << settings;
    }
}

TEST_F(TheHand, TurnsAGripTowardsItself) {
    auto& item = Make<Pickup>(R"({"prefab": "prefabs/item", "position": [2, 0.1, 0], "children": {"Rim": {
        "components": {"GripFixed": {}, "GripRotationToHand": {"rightGripPoint": "Point"}},
        "children": {"Point": {"position": [0, 0, 1]}}}}})");
    const SceneObject& rim = *item.Owner().Find("Rim");
    Hand().Grab(rim.GetComponent<GripBase>(), HandType::Right);
    // The grip point lies along +z from the rim and the hand lies towards -x, so a yaw of -90
    // brings the point round to it. The hand is also 0.9 m higher, but that adds no pitch.
    EXPECT_TRUE(Near(rim.LocalRotation(), Euler(0, -90, 0)));
}

TEST_F(TheHand, LetsGoOfWhatIsTiedDown) {
    Pickup& item = Item({1, 1, 0}, R"("RigidBody": null, "ArticulationBody": {}, "ForceUngrip": {},
        "ConfigurableJoint": {"linearDrive": {"spring": 200}})");
    RunFrames(2);
    Hand().Grab(&item);
    // The spring may win during the flight or just after arrival, so this wait accepts either; the
    // next one gives the hand 0.2 s to open.
    ASSERT_TRUE(RunUntil([&] { return item.CheckIsGrabbed() || !Hand().IsGrabbed(); }));
    EXPECT_TRUE(RunUntil([] { return !Hand().IsGrabbed(); }, 0.2f));
}

// A handle broken off lets the item fall from the hand, and what watched the handle for a pull has nothing to watch.
TEST_F(TheHand, ForgetsAPullOnAHandleThatIsGone) {
    auto& item = Make<Pickup>(R"({"prefab": "prefabs/item", "position": [1, 1, 0],
        "components": {"ForceUngrip": {"grip": "Handle"}, "ConfigurableJoint": {}},
        "children": {"Handle": {"components": {"GripFixed": {}}}}})");
    SceneObject& handle = *item.Owner().Find("Handle");
    RunFrames(2);
    Hand().Grab(handle.GetComponent<GripBase>(), HandType::Right, {.instant = true});
    ASSERT_TRUE(item.CheckIsGrabbed());
    handle.Destroy();
    RunFrames(3);
    EXPECT_FALSE(Hand().IsGrabbed());
}

TEST_F(TheHand, KeepsAHeldHingeWithinItsLimits) {
    auto& item = Make<Pickup>(R"({"prefab": "prefabs/item", "components": {"RigidBody": null, "ArticulationBody": {}},
        "children": {"Barrel": {"components": {"ArticulationPickupLimiter": {"articulateType": "Rotation"},
            "ArticulationBody": {"jointType": "Revolute", "xDrive": {"lowerLimit": -30, "upperLimit": 45}}}}}})");
    ArticulationBody& barrel = *item.Owner().Find("Barrel")->GetComponent<ArticulationBody>();
    RunFrames(2);
    Hand().Grab(&item, true);
    // With time stopped no physics step runs, so the joint's own limits can't bring the barrel
    // back. What turns -60 into -30 and 50 into 45 is the limiter, which must therefore work
    // without physics steps.
    Time::SetScale(0);
    for (const auto& [dragged, held] : {std::pair(-60.0f, -30.0f), {50, 45}}) {
        barrel.SetJointPosition({dragged, 0, 0});
        RunFrames(2);
        EXPECT_NEAR(barrel.JointPosition()[0], held, 0.1f);
    }
    // Limits narrowed later hold once the limiter has been told.
    ArticulationDrive narrower = barrel.Drive(Axis::X);
    narrower.upperLimit = 20;
    barrel.SetDrive(Axis::X, narrower);
    item.Owner().Find("Barrel")->GetComponent<ArticulationPickupLimiter>()->UpdateLimits();
    barrel.SetJointPosition({50, 0, 0});
    RunFrames(2);
    EXPECT_NEAR(barrel.JointPosition()[0], 20, 0.1f);
}

TEST_F(TheHand, RecoilOffCentreSpinsAnItem) {
    Pickup& item = Item({2, 2, 0}, R"("PickupTriggerHandImpulse": {"handImpulse": 2})");
    item.GetComponent<PickupTriggerHandImpulse>()->HandImpulse(Vector::Back, Vec3(2, 2.05f, 0));
    RunFrames(2);
    // An impulse of 2 on 1 kg gives 2 m/s backwards, and gravity leaves z alone. The push lands
    // 0.05 m above the centre, a turning impulse of 0.05 * -2 = -0.1 about x, hence the negative
    // spin.
    EXPECT_NEAR(item.Body()->Velocity().z, -2, 0.01f);
    EXPECT_LT(item.Body()->AngularVelocity().x, -1);
}

TEST_F(TheHand, IsWatchedOnlyAfterTheItemHasSettledInIt) {
    Pickup& item = Item({1, 1, 0}, R"("PickupDistanceUngrabber": {})");
    const auto& watcher = *item.GetComponent<PickupDistanceUngrabber>();
    Hand().Grab(&item, true);
    EXPECT_TRUE(watcher.IsInDetectDelay());
    RunSeconds(0.25f);
    EXPECT_FALSE(watcher.IsInDetectDelay());
    EXPECT_EQ(watcher.GrabbedHand(), HandType::Right);
    Hand().Drop();
    EXPECT_EQ(watcher.GrabbedHand(), HandType::None);
}

TEST_F(TheHand, IsRememberedUntilTheItemHasRested) {
    Pickup& item = Item({1, 1, 0}, R"("Speedometer": {}, "RigidBody": {"useGravity": false})");
    GrabHistory& history = Get<GrabHistory>();
    history.ForceAddToHistory(item, false);
    EXPECT_FALSE(history.IsPlayerGrabbed(item.Body()));
    Hand().Grab(&item, true);
    Hand().Drop();
    item.Body()->SetVelocity({1, 0, 0});
    // Moving for 4 s doesn't use up the memory, as the clock runs while the item rests: after 2 s
    // of rest it is still known, after 3.1 s it is gone. Without gravity it keeps its speed until
    // `Stop`.
    RunSeconds(4);
    item.Body()->Stop();
    RunSeconds(2);
    EXPECT_TRUE(history.IsPlayerGrabbed(item.Body()));
    RunSeconds(1.1f);
    EXPECT_FALSE(history.IsPickupInGrabHistory(&item));
}

TEST_F(TheHand, AttractsTheItemNearestItsAimButNotThroughWalls) {
    constexpr std::string_view Floating = R"("RigidBody": {"useGravity": false}, "Pickup": {"isAttractable": true},
        "GripFixed": {})";
    auto& attractor = Make<HandAttractor>(R"({"position": [0, 1, 0], "components": {"HandAttractor": {
        "hand": ".", "raycastPoint": ".", "gripLayerMask": "Pickups", "gripBlockLayerMask": "Default"}}})");
    Item({0.25f, 1, 2}, Floating);
    Pickup& aimedAt = Item({0, 1, 3}, Floating);
    SceneObject& wall = Spawn(R"({"position": [0, 1, 1.2], "components": {"BoxCollider": {}}})");
    RunFrames(2);
    EXPECT_FALSE(attractor.IsHover());
    wall.SetActive(false);
    RunFrames();
    // The other item is nearer, at 2 m against 3, but about 7 degrees off the aim, so the one
    // straight ahead wins.
    ASSERT_EQ(attractor.PickupHover(), &aimedAt);

    attractor.OnGrabRight();
    RunSeconds(0.74f);
    EXPECT_NEAR(aimedAt.Owner().Position().z, 2.25f, 0.06f);
    RunSeconds(1.2f);
    EXPECT_TRUE(aimedAt.CheckIsGrabbed());
}

TEST_F(TheHand, DetectsTheHeaviestNearGrip) {
    auto& detector = Make<GripDetector>(R"({"position": [0, 0.1, 3], "components": {"GripDetector": {
        "gripLayerMask": "Pickups", "detectorPivot": ".", "radius": 0.5}}})");
    Item({0.2f, 0.1f, 3});
    Item({0, 0.1f, 3.25f}, R"("GripFixed": {"weight": 100, "singleHandGrab": "Left"})");
    const Pickup& heavy = Item({-0.3f, 0.1f, 3}, R"("GripFixed": {"weight": 4})");
    RunFrames(2);
    EXPECT_EQ(detector.GripHover(), heavy.MainGrip());
}

TEST_F(TheHand, FindsItsPlaceOnEveryKindOfGrip) {
    struct Case {
        const char* grip;
        Vec3 point;
        float distanceSquared;
    };
    // The hand is at (3, 0, 0). The fixed grip's point is 9 + 1 = 10 away squared, which its
    // weight of 2 halves to 5. Around an axis, the distance runs to the axis itself, 9 / 2 = 4.5,
    // while the point turns to face the hand. The box's face is at x = 1, so the collider grips
    // give 4 / 2 = 2, and the normal offset moves the point but not the distance. The linear and
    // multi-collider grips expect bare squares, 1 and 4.
    const Case cases[] = {
        {R"("GripFixed": {"grabPointRight": "A", "weight": 2})", {0, 0, 1}, 5},
        {R"("GripFixedAroundAxis": {"grabPointRight": "A", "weight": 2})", {1, 0, 0}, 4.5f},
        {R"("GripLinear": {"grabPointRightFrom": "A", "grabPointRightTo": "B", "weight": 2})", {3, 0, 1}, 1},
        {R"("GripCollider": {"rotateHandByNormal": true, "grabNormalOffset": 0.1, "weight": 2})", {1.1f, 0, 0}, 2},
        {R"("GripColliders": {"weight": 2})", {1, 0, 0}, 2},
        {R"("GripMultiCollider": {"grabNormalOffset": 0.1, "weight": 2})", {1.1f, 0, 0}, 4},
    };
    for (const Case& each : cases) {
        auto& grip = Make<GripBase>(fmt::format(R"({{"components": {{"BoxCollider": {{"size": 2}}, {}}},
            "children": {{"A": {{"position": [0, 0, 1]}}, "B": {{"position": [5, 0, 1]}}}}}})",
                                                each.grip));
        EXPECT_NEAR(grip.GetDistanceSquaredRight({3, 0, 0}), each.distanceSquared, 0.01f) << each.grip;
        EXPECT_TRUE(Near(grip.GetGrabPointRight({{3, 0, 0}}).position, each.point, 0.01f)) << each.grip;
    }
}

TEST_F(TheHand, HearsOnlyOfHardContacts) {
    RunSeconds(0.3f);
    // The first box has 1 cm to fall and the second 90 cm: both touch the floor, but the first too
    // gently to count as a hit. Depths of 0.33 and 3 keep them apart.
    for (const auto& [height, expected] : {std::pair(0.11f, 0), std::pair(1.0f, 1)}) {
        Pickup& item = Item({2, height, height * 3}, R"("CollisionFeedbackPickup": {"layerMask": "Default"})");
        int contacts = 0, hits = 0, feedbacks = 0;
        item.CollisionEnter.Add([&] { ++contacts; });
        item.Hit.Add([&] { ++hits; });
        item.GetComponent<CollisionFeedbackBase>()->Feedback.Add([&] { ++feedbacks; });
        RunSeconds(1);
        EXPECT_GT(contacts, 0);
        EXPECT_EQ(hits, expected);
        EXPECT_EQ(feedbacks, expected);
        // The listeners refer to this round's counters, so the item must make no more contacts
        // once the round ends.
        item.Owner().SetActive(false);
    }
}

}  // namespace fernwick::test
