/*
 * Drives the shark through its swimming, stun, respawn, jaw, grip and patrol behaviour, and its
 * eyes and grab marker on their own. The shark tests load a small scene, call the shark directly
 * and let time pass. Much of what they check hangs on one switch: swimming, the shark is kinematic
 * and its parts follow the animation, and when it is shot or held they go back to their joints.
 * That switch to kinematic takes half a second, so tests wait 0.6 seconds or more after asking for
 * it. Jaw checks count frames instead, because the jaw moves by the frame.
 */
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scenes.h"
#include "game/aquarium/shark/AquariumSharkTransition.h"
#include "game/aquarium/shark/DynamicCenterOfMass.h"
#include "game/aquarium/shark/Shark.h"
#include "game/aquarium/shark/SharkEyesModule.h"
#include "game/aquarium/shark/SharkHandBiteHandler.h"
#include "game/aquarium/zone/AquariumZone.h"
#include "game/grab/HandScene.h"
#include "game/grab/grips/GripFixed.h"
#include "game/grab/hand/HandsGrabber.h"
#include "game/grab/pickups/Pickup.h"
#include "game/player/TestGun.h"
#include "game/player/damage/GunHit.h"
#include "support/EngineTest.h"
#include "support/Near.h"

namespace fernwick {
namespace {

using namespace engine::test;

/// The club's shark on its own, in a tank without water.
class SharkTest : public EngineTest {
protected:
    SharkTest() {
        // The scene has to be written before LoadNow reads it, and the two frames let the shark
        // wake and start before a test touches it.
        WriteContent(
            "scenes/tank.json",
            HandScene(R"("DistanceCheckSystem": {}, "DistanceCheckSystemInstaller": {"distanceCheckSystem": "."})",
                      R"("Shark": {"prefab": "prefabs/fixtures/shark", "position": [0, 1.5, 0]})", Floor::None));
        Scenes::LoadNow("tank");
        RunFrames(2);
    }

    // Looked up afresh on each call and dereferenced unchecked, so the tank must be loaded.
    static Shark& TheShark() { return *Scenes::Find("Shark")->GetComponent<Shark>(); }
};

TEST_F(SharkTest, AKinematicBlendStartedAgainAndStoppedLeavesTheHeadLoose) {
    Shark& shark = TheShark();
    shark.ActivateKinematic();
    RunSeconds(0.6f);
    EXPECT_TRUE(shark.Rigidbody()->IsKinematic()) << "half a second after it is asked for";

    // Respawning calls for a blend while one runs; stopping it then must stop every blend there was.
    shark.DeactivateKinematic();
    shark.ActivateKinematic();
    RunSeconds(0.2f);
    shark.ActivateKinematic();
    RunSeconds(0.1f);
    shark.DeactivateKinematic();
    // The first blend was asked for 0.3 seconds ago and the second 0.1, so they would finish 0.2
    // and 0.4 seconds from now. A full second outlasts both, and either one left running would
    // have made the head kinematic by then.
    RunSeconds(1);
    EXPECT_FALSE(shark.Rigidbody()->IsKinematic());
}

TEST_F(SharkTest, TheJawTurnsAtMostItsRateEachFrameAndShutsAtOnceWhenTold) {
    Shark& shark = TheShark();
    shark.OpenMouth(1);
    RunFrames();
    EXPECT_NEAR(shark.CurrentMouthAngle(), 6, 0.01f) << "6 degrees a frame, whatever the frame's length";
    // Six frames at 6 degrees would come to 36, so the last step is cut short at 35.
    RunFrames(5);
    EXPECT_NEAR(shark.CurrentMouthAngle(), 35, 0.01f) << "and no wider than 35";
    shark.OpenMouth(-1);
    // An amount below zero counts as shut. Only the target has moved so far: the current angle
    // follows as frames run.
    EXPECT_EQ(shark.TargetMouthAngle(), 0);
    shark.OpenMouthImmediate(0.5f);
    // Half of 35, reached with no frame run, so the immediate calls pass over the rate limit.
    EXPECT_NEAR(shark.CurrentMouthAngle(), 17.5f, 0.01f);
    shark.CloseMouthImmediate();
    EXPECT_EQ(shark.CurrentMouthAngle(), 0);
}

TEST_F(SharkTest, AShotStunsOnlyASwimmingSharkForTwoSecondsAndAnotherShotStartsTheStunAgain) {
    Shark& shark = TheShark();
    TestGun pistol(shark.Owner(), GunType::Pistol);
    int released = 0, ended = 0;
    shark.OnForceReleaseBite.Add(&shark.Owner(), [&] { ++released; });
    shark.OnHitStunEnded.Add(&shark.Owner(), [&] { ++ended; });

    // Loose, as when held or lying outside, a shot only frees what it bites.
    shark.DeactivateKinematic();
    shark.GunAffect(pistol, {}, 1, {});
    EXPECT_EQ(released, 1);
    EXPECT_FALSE(shark.IsHitStunned());

    shark.ActivateKinematic();
    // Long enough for the half-second blend, so that this shot meets a swimming shark where the
    // one before met a loose one.
    RunSeconds(0.6f);
    shark.GunAffect(pistol, {}, 1, {});
    EXPECT_EQ(released, 2);
    EXPECT_TRUE(shark.IsHitStunned());
    EXPECT_FALSE(shark.Rigidbody()->IsKinematic());
    EXPECT_EQ(shark.TargetAnimationWeight(), 0) << "it hangs loose";
    EXPECT_EQ(shark.Rigidbody()->Drag(), 3);
    RunSeconds(1.5f);
    shark.GunAffect(pistol, {}, 1, {});
    RunSeconds(1.5f);
    // Three seconds after the first shot, which alone would have worn off at two, but only 1.5
    // after the second.
    EXPECT_TRUE(shark.IsHitStunned()) << "the second shot stuns it for two seconds more";
    EXPECT_EQ(ended, 0);
    // This makes 2.2 seconds since the second shot. The end is told once for both shots, as the
    // second prolongs the stun and does not add another.
    RunSeconds(0.7f);
    EXPECT_FALSE(shark.IsHitStunned());
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(shark.Rigidbody()->Drag(), 0.5f);
}

// Its parts go their own ways once it starts, held to the head by their joints alone: a shot at any of them is a shot
// at the shark, once.
TEST_F(SharkTest, AShotAtAnyOfItsPartsIsAShotAtTheShark) {
    Shark& shark = TheShark();
    TestGun pistol(shark.Owner(), GunType::Pistol);
    int released = 0;
    shark.OnForceReleaseBite.Add(&shark.Owner(), [&] { ++released; });
    shark.ActivateKinematic();
    RunSeconds(0.6f);
    for (const Ref<RigidBody>& part : shark.Rigidbodies()) {
        SCOPED_TRACE(part->Owner().Name());
        // Taken anew for each part, so a part that passes the shot on twice fails as surely as one
        // that doesn't pass it on. The first shot already stuns the shark, so the later ones also
        // show that a stunned shark still lets go of its bite.
        const int before = released;
        EXPECT_TRUE(GunHit::AffectReceivers(pistol, {.collider = part->GetComponent<Collider>()}, 1, {}));
        EXPECT_EQ(released, before + 1);
    }
    EXPECT_TRUE(shark.IsHitStunned());
}

TEST_F(SharkTest, RespawnedItIsWholeWhereItIsPutAndSwimsAtOnce) {
    Shark& shark = TheShark();
    // Lets the body hang from its joints for half a second, so the tail's offset from the head is
    // measured on a shark that is off its animation.
    shark.UpdateTargetRagdoll(1);
    RunSeconds(0.5f);
    const Vec3 tail = shark.Rigidbodies().back()->Position() - shark.Rigidbody()->Position();
    const Quat turn = Euler(0, 90, 0);
    shark.RespawnAt({2, 1, 3}, turn);
    // No frame runs between RespawnAt and these checks, so the weight, the head and the whole body
    // must be set by the call itself.
    EXPECT_EQ(shark.AnimationWeight(), 1);
    EXPECT_TRUE(Near(shark.Rigidbody()->Position(), Vec3(2, 1, 3)));
    // The tail's old offset is turned with the head: a quarter turn about the vertical keeps its
    // height and swaps its extent along x and z. Moving the parts without turning them would leave
    // the tail out to the wrong side.
    EXPECT_TRUE(Near(shark.Rigidbodies().back()->Position() - Vec3(2, 1, 3), turn * tail, 0.03f))
        << "the body keeps its shape about the head";
    RunSeconds(0.6f);
    EXPECT_TRUE(shark.Rigidbody()->IsKinematic());
}

TEST_F(SharkTest, SwimmingFreeItsPartsRideTheAnimationFromWhereTheHeadGoesAndAnyHoldGivesThemBackToTheirJoints) {
    Shark& shark = TheShark();
    const Ref<RigidBody> head = shark.Rigidbody();
    SceneObject& body = *Scenes::Find("Body");
    SceneObject& jaw = *Scenes::Find("Jaw");
    const auto partsAreKinematic = [&] {
        // The head is one of these bodies too, so this is true only when the whole shark is off
        // the physics.
        return std::ranges::all_of(shark.Rigidbodies(), [](const Ref<RigidBody>& part) { return part->IsKinematic(); });
    };
    shark.ActivateKinematic();
    shark.OpenMouth(1);
    RunSeconds(0.6f);
    ASSERT_TRUE(shark.IsRidingAnimation());
    EXPECT_TRUE(partsAreKinematic()) << "nothing of it is left for the physics to solve";
    // The jaw's rotation is taken relative to the head, so the head's own heading doesn't matter.
    // At 6 degrees a frame the jaw needs six frames to reach 35, well within the wait above.
    EXPECT_NEAR(Angle(Inverse(head->Rotation()) * jaw.Rotation(), AngleAxis(35, Vector::Forward)), 0, 0.5f)
        << "the jaw opens about its hinge as its joint would open it";

    // Steered a step at a time, the body stays on the head's neck and does not trail it.
    for (int i = 0; i < 30; ++i) {
        // Thirty steps carry the head 1.2 m along x and 0.3 m along z and turn it by 45 degrees. A
        // step is about 41 mm, so a body one frame behind would miss the 3 mm allowed below by
        // far.
        head->Move({head->Position() + Vec3(0.04f, 0, 0.01f), head->Rotation() * Euler(0, 1.5f, 0)});
        RunFrames();
    }
    EXPECT_TRUE(Near(head->Owner().WorldPose().InverseTransformPoint(body.Position()), Vec3(0.1f, 0, 0), 0.003f));

    // Whatever takes it off its animation gives the parts back to their joints, and letting go gives them back to it.
    TestGun pistol(shark.Owner(), GunType::Pistol);
    // Each pair is a way to take the shark off its animation and the way to give it back.
    const std::vector<std::pair<std::function<void()>, std::function<void()>>> holds{
        {[&] { shark.GunAffect(pistol, {}, 1, {}); },
         [&] {
             // The stun lasts two seconds and also drops the animation weight to zero, so the test
             // waits it out before asking for both the swimming and the animation again.
             RunSeconds(2.1f);
             shark.ActivateKinematic();
             shark.UpdateTargetRagdoll(0);
         }},
        {[&] { shark.SetActorAttached(); }, [&] { shark.ClearActorAttached(); }},
        // Let go out of the water (this tank has none) it lies flapping until it is put back.
        {[&] { shark.GravityPistolAffect(*shark.GetPickup()); },
         [&] {
             shark.GravityPistolAffectStop(*shark.GetPickup());
             shark.RespawnAt(head->Position(), head->Rotation());
         }},
        {[&] { shark.UpdateTargetRagdoll(1); }, [&] { shark.UpdateTargetRagdoll(0); }},
    };
    // The holds share one shark, so each starts from what the last release left. When several
    // fail, look at the lowest index first.
    for (size_t i = 0; i < holds.size(); ++i) {
        holds[i].first();
        RunFrames(2);
        EXPECT_FALSE(shark.IsRidingAnimation()) << i;
        EXPECT_FALSE(body.GetComponent<RigidBody>()->IsKinematic()) << i;
        holds[i].second();
        // Covers the half-second blend back to kinematic with time to spare.
        RunSeconds(0.8f);
        EXPECT_TRUE(shark.IsRidingAnimation()) << i;
        EXPECT_TRUE(partsAreKinematic()) << i;
    }
}

TEST_F(SharkTest, ATailPressedIntoAWallMakesTheHandLetGoAndTheJawsLetGoOfABittenHand) {
    Shark& shark = TheShark();
    SceneObject& tail = *Scenes::Find("Tail");
    auto& hands = *Scenes::Services().Resolve<HandsGrabber>();
    auto& bite = *shark.GetComponent<SharkHandBiteHandler>();
    Spawn(R"({"position": [3, 1.5, 0], "components": {"BoxCollider": {"size": [1, 2, 2]}}})");
    RunFrames(2);
    // Held into the wall's face for a few steps, as a drag would: barely, and then deep.
    const auto pressTail = [&](float depth) {
        for (int i = 0; i < 5; ++i) {
            // Depth is counted from x = 2.38: 0.03 puts the tail's centre at 2.41, short of the
            // face, and 0.25 puts it at 2.63, inside the wall. It is set again before each frame
            // because the physics would otherwise push the tail back out.
            tail.GetComponent<RigidBody>()->Teleport({{2.5f + depth - 0.12f, 1.5f, 0}, tail.Rotation()});
            RunFrames();
        }
    };
    hands.Grab(shark.GetPickup().Get(), true);
    RunFrames(2);
    ASSERT_TRUE(shark.IsGrabbed());
    pressTail(0.03f);
    EXPECT_TRUE(shark.IsGrabbed()) << "touching it is nothing";
    pressTail(0.25f);
    EXPECT_FALSE(hands.IsGrabbed()) << "the hand let go";

    // A hand's body in the jaws is let go the same way, once the shark lies clear of the wall again.
    tail.GetComponent<RigidBody>()->Teleport({{2.0f, 1.5f, 0}, tail.Rotation()});
    // Half a metre short of the face, with time to settle, so that the earlier press is over
    // before the bite begins and can't be what ends it.
    RunSeconds(0.5f);
    Spawn(R"({"name": "BittenHand", "layer": "Hands", "position": [-0.5, 1.5, 0],
        "components": {"RigidBody": {"kinematic": true}, "SphereCollider": {"radius": 0.05, "isTrigger": true}}})");
    RigidBody& hand = *Scenes::Find("BittenHand")->GetComponent<RigidBody>();
    // The bite is handed to the handler directly, and it returns true when it takes the hand. The
    // frames after it show that the bite lasts while the tail is clear, which leaves the wall as
    // the reason it ends.
    ASSERT_TRUE(bite.HandleBoneDetected(hand, *hand.GetComponent<Collider>()));
    RunFrames(3);
    ASSERT_TRUE(bite.IsBiting());
    pressTail(0.25f);
    EXPECT_FALSE(bite.IsBiting());
}

TEST_F(EngineTest, TheGrabMarkerSitsOnTheGripTakenWhileHeldAndOnThePickupOnceLetGo) {
    WriteContent("scenes/marker.json", R"({"children": {
        "Services": {"components": {
            "PersistentUpdateService": {}, "PersistentUpdateServiceInstaller": {"persistentUpdateService": "."}}},
        "Box": {"position": [1, 0, 2], "components": {
            "RigidBody": {}, "BoxCollider": {}, "Pickup": {}, "GripColliders": {}},
        "children": {"Handle": {"position": [0.4, 0.1, 0], "components": {"GripFixed": {}}},
                     "Marker": {"components": {"DynamicCenterOfMass": {}}}}}}})");
    Scenes::LoadNow("marker");
    RunFrames();
    Pickup& box = *Scenes::Find("Box")->GetComponent<Pickup>();
    SceneObject& marker = *Scenes::Find("Box/Marker");
    // The marker is given no settings, so it has to find the pickup on the object above it.
    ASSERT_EQ(marker.GetComponent<DynamicCenterOfMass>()->GetPickup().Get(), &box);
    GripBase& handle = *Scenes::Find("Box/Handle")->GetComponent<GripFixed>();
    box.OnGrabbed(handle, HandType::Right);
    // The box at (1, 0, 2) plus the handle's offset of (0.4, 0.1, 0). No frame has run, so the
    // marker moves within the grab call.
    EXPECT_TRUE(Near(marker.Position(), Vec3(1.4f, 0.1f, 2)));
    // Moved while held, so that a marker put back where the pickup was when taken would be caught.
    box.Owner().SetPosition({3, 0, 0});
    box.OnUngrabbed(handle);
    EXPECT_TRUE(Near(marker.Position(), Vec3(3, 0, 0))) << "back on the pickup, wherever it was let go";
}

/// The eyes alone, on a head that does not move.
/// The shark in a tank of water with a patrol path that has only one place on it, given once or twice over.
class SharkWithOnePatrolPoint : public EngineTest, public testing::WithParamInterface<const char*> {};

// The start and the point are about 0.59 m apart, both inside the water, and the shark has four
// seconds in all to get there.
TEST_P(SharkWithOnePatrolPoint, GoesThereAndIdlesWhereItIsWithoutError) {
    WriteContent("scenes/tank.json",
                 HandScene(R"("DistanceCheckSystem": {}, "DistanceCheckSystemInstaller": {"distanceCheckSystem": "."})",
                           std::string(R"(
        "Shark": {"prefab": "prefabs/fixtures/shark", "position": [0, 1.5, 0], "rotation": [0, -90, 0]},
        "Water": {"position": [0, 1.5, 0], "scale": [4, 3, 6], "components": {
            "DistanceCheckArea": {"areaFormType": "Box"},
            "AquariumZone": {"shark": "../Shark", "checkArea": ".", "affectColor": "#ffffff", "affectColor2": "#ffffff"}}},
        "Path": {"children": {"P": {"position": [0.3, 1.6, 0.5]}}},
        "Glass": {"position": [1.9, 1.5, 0], "rotation": [0, 0, -90]},
        "Mind": {"components": {"AquariumSharkTransition": {"path": )") +
                               GetParam() + R"(, "shark": "../Shark", "aquariumZone": "../Water",
            "initerestAgentTypes": ["Pickup", "Actor"], "actorAgentType": "Actor", "checkGlassPoint": "../Glass"}}})",
                           Floor::None));
    Scenes::LoadNow("tank");
    RunSeconds(1);
    Shark& shark = *Scenes::Find("Shark")->GetComponent<Shark>();
    const auto& mind = *Scenes::Find("Mind")->GetComponent<AquariumSharkTransition>();
    // Asserted first, because the patrol is only worth judging once the water has noticed the
    // shark.
    ASSERT_TRUE(Scenes::Find("Water")->GetComponent<AquariumZone>()->IsContainShark());
    const Vec3 point = Scenes::Find("Path/P")->Position();

    // It swims to the one place it has and stays there: there is nowhere else to go.
    RunSeconds(3);
    EXPECT_LT(Distance(shark.Rigidbody()->Position(), point), 0.02f) << "it got there";
    EXPECT_FALSE(mind.TargetPoint()) << "and has nowhere else to go";
    const Pose there = shark.Rigidbody()->GetPose();
    RunSeconds(5);
    const Pose after = shark.Rigidbody()->GetPose();
    EXPECT_LT(Distance(after.position, there.position), 0.01f) << "it idles where it is";
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(std::isfinite(after.position[i])) << i;
    // The distance check above says nothing about rotation. With a single place to go, the
    // direction to the next point has no length, and normalizing such a direction can give NaN,
    // which would spread to the pose.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(std::isfinite(after.rotation[i])) << i;
    EXPECT_TRUE(shark.Rigidbody()->IsKinematic()) << "still swimming, not gone limp";
}

// The empty first argument leaves the suite without a prefix.
INSTANTIATE_TEST_SUITE_P(, SharkWithOnePatrolPoint,
                         testing::Values(R"(["../Path/P"])", R"(["../Path/P", "../Path/P"])"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             // Named by index, as the paths hold characters a test name may not
                             // have. The names must keep the order of the values above.
                             return info.index == 0 ? "OnePoint" : "TheSamePointTwice";
                         });

class SharkEyesTest : public EngineTest {
protected:
    SharkEyesTest() {
        WriteContent("scenes/eyes.json", R"({"children": {
            "Services": {"components": {
                "PersistentUpdateService": {}, "PersistentUpdateServiceInstaller": {"persistentUpdateService": "."}}},
            "Head": {"children": {"Left": {"position": [-0.2, 0, 0]}, "Right": {"position": [0.2, 0, 0]}},
                "components": {"SharkEyesModule": {"leftEye": "Left", "rightEye": "Right",
                    "rotationMin": [-25, -35, 0], "rotationMax": [25, 35, 0]}}},
            "StillHead": {"children": {"Left": {"position": [-0.2, 0, 0]}, "Right": {"position": [0.2, 0, 0]}},
                "components": {"SharkEyesModule": {"leftEye": "Left", "rightEye": "Right"}}},
            "Target": {"position": [0, 0, 5]}}})");
        Scenes::LoadNow("eyes");
        RunFrames();
        eyes = Scenes::Find("Head")->GetComponent<SharkEyesModule>().Get();
        // Only this head's eyes are registered to turn as frames run. Those of StillHead are not,
        // so their test has to tick them by hand.
        eyes->RegisterLateUpdate();
    }
    SceneObject& Eye() const { return *eyes->RightEye(); }
    SharkEyesModule* eyes = nullptr;
};

TEST_F(SharkEyesTest, AnEyeTurnsNoFurtherThanItsLimitsAndEasesBackToRestWithoutATarget) {
    SceneObject& target = *Scenes::Find("Target");
    eyes->SetTarget(&target);
    // Straight behind: the goal is clamped on each axis.
    target.SetPosition({0.2f, -3, -5});
    RunSeconds(3);
    const Vec3 looked = SharkEyesModule::NormalizeEuler(Eye().LocalEulerAngles());
    // The target is level with the right eye on x, 5 m behind and 3 m below it: a half turn away
    // and about 31 degrees down, past both limits of 35 and 25. A half turn may be taken to either
    // side, hence the absolute value.
    EXPECT_NEAR(Abs(looked.y), 35, 0.5f);
    EXPECT_LE(Abs(looked.x), 25.5f);
    EXPECT_NEAR(looked.z, 0, 0.5f);

    eyes->SetTarget(nullptr);
    RunFrames();
    const float after = Angle(Eye().LocalRotation(), IdentityRotation);
    // One frame after the target is dropped the eye must still be off its rest pose; a snap back
    // would give zero here.
    EXPECT_GT(after, 1) << "it eases back";
    RunSeconds(3);
    EXPECT_LT(Angle(Eye().LocalRotation(), IdentityRotation), 0.5f);
}

TEST_F(SharkEyesTest, WithoutLimitsTheEyesStayAtRestAndALongFrameSnapsThemToTheirGoal) {
    SceneObject& target = *Scenes::Find("Target");
    target.SetPosition({3, 0, 3});
    eyes->SetTarget(&target);
    // A single tick of a whole second, called directly, stands for the long frame.
    eyes->LateTick(1);
    // From the right eye at x = 0.2 the target is 2.8 m to the side and 3 m ahead, about 43
    // degrees, so the goal is cut to 35.
    EXPECT_NEAR(SharkEyesModule::NormalizeEuler(Eye().LocalEulerAngles()).y, 35, 0.5f) << "snapped, and clamped";

    SharkEyesModule& still = *Scenes::Find("StillHead")->GetComponent<SharkEyesModule>();
    still.SetTarget(&target);
    still.LateTick(1);
    // The same target and the same long tick took the other head's eye to 35 degrees, so it is the
    // limits and not the easing that hold this one.
    EXPECT_LT(Angle(still.RightEye()->LocalRotation(), IdentityRotation), 0.01f) << "limits never set keep them still";
    // Angles come out from -180 up to but not including 180: 190 - 360 is -170, -190 + 360 is 170,
    // and 540 comes down to 180, which is written as -180.
    EXPECT_EQ(SharkEyesModule::NormalizeEuler({190, -190, 540}), Vec3(-170, 170, -180));
}

}  // namespace
}  // namespace fernwick
