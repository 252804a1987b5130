#include <functional>

#include "engine/physics/Collider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/RigidBody.h"
#include "game/actors/body/carry/ActorCarryService.h"
#include "game/actors/body/ragdoll/ActorBone.h"
#include "game/actors/body/ragdoll/RagdollModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/locomotion/LocomotionAnimatorModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "play/support/Guests.h"
#include "play/support/PlayTest.h"
#include "soak/Watchdog.h"

namespace fernwick::test {
namespace {

class SoakWatchdog : public PlayTest {};

/// With the evening's guests in, as they come with all they point at in the club.
class SoakWatchdogOfGuests : public PlayTest {
protected:
    SoakWatchdogOfGuests() : PlayTest(InputMode::Touch, Crowd::In) {}
};

TEST_F(SoakWatchdog, CountsEachBodyOutsideTheClubOnce) {
    soak::Watchdog watchdog;
    RunSeconds(1);
    EXPECT_EQ(watchdog.Lost(), 0);

    Spawn(R"({"position": [7, 1, -16], "components": {"RigidBody": {}, "BoxCollider": {}}})");
    RunSeconds(2);
    EXPECT_EQ(watchdog.Lost(), 1);
}

// A stool lying on the hall's floor, and then held half in it, as one stood on by a guest once was.
TEST_F(SoakWatchdog, CountsABodyWithItsMiddleInTheFloorOnce) {
    soak::Watchdog watchdog;
    // Near, so that it stays awake.
    player.PlaceAt({2, 0, -1.5f}, 180);
    SceneObject& stool = Player::Find("Props/Hall/Stool1");
    stool.GetComponent<RigidBody>()->Teleport({{2, 0.2f, -3}, Euler(90, 0, 0)});
    RunSeconds(2);
    EXPECT_EQ(watchdog.Lost(), 0) << "lying on the floor";

    stool.GetComponent<RigidBody>()->Teleport({{2, -0.25f, -3}, Euler(90, 0, 0)});
    stool.GetComponent<RigidBody>()->FreezePosition(Axes::All);
    stool.GetComponent<RigidBody>()->FreezeRotation(Axes::All);
    RunSeconds(2);
    EXPECT_EQ(watchdog.Lost(), 1);
}

// Two links of a chain, as a knocked-out guest's limbs are: one lying on the floor, the other held in it.
TEST_F(SoakWatchdog, CountsAJointedLinkWithItsMiddleInTheFloor) {
    soak::Watchdog watchdog;
    player.PlaceAt({2, 0, -1.5f}, 180);
    const auto link = [](Vec3 at) -> RigidBody& {
        return *Spawn(
                    fmt::format(
                        R"({{"position": [{}, {}, {}], "components": {{"RigidBody": {{}}, "BoxCollider": {{"size": 0.2}}}}}})",
                        at.x, at.y, at.z))
                    .GetComponent<RigidBody>();
    };
    RigidBody& lying = link({2, 0.1f, -3});
    RigidBody& held = link({2.3f, 0.1f, -3});
    held.Owner().AddComponent<FixedJoint>().Connect(&lying);
    RunSeconds(2);
    EXPECT_EQ(watchdog.Lost(), 0) << "lying on the floor";

    held.Teleport({{2.3f, -0.25f, -3}, Quat()});
    held.FreezePosition(Axes::All);
    held.FreezeRotation(Axes::All);
    RunSeconds(2);
    EXPECT_EQ(watchdog.Lost(), 1);

    // Tied to something that does not move, as a dart stuck in the board is, it is where it was put.
    RigidBody& dart = link({1.5f, -0.25f, -3});
    for (const Ref<Collider>& floor : Player::Find("Club/Hall/Shell").GetComponents<Collider>())
        dart.GetComponent<Collider>()->IgnoreCollision(*floor);
    RigidBody& holder = link({1.5f, 0.5f, -3});
    holder.SetKinematic(true);
    holder.Owner().AddComponent<FixedJoint>().Connect(&dart);
    RunSeconds(1);
    EXPECT_EQ(watchdog.Lost(), 1);
}

// Litter lets the player walk through it, so a piece may lie within him for a while; in the floor it is lost as well.
TEST_F(SoakWatchdog, CountsLitterInTheFloorButNotInThePlayer) {
    soak::Watchdog watchdog;
    player.PlaceAt({3.4f, 0, -1.6f}, 180);
    RigidBody& piece = *Spawn(R"({"prefab": "prefabs/messes/litter#cup"})").GetComponent<RigidBody>();
    piece.FreezePosition(Axes::All);
    piece.FreezeRotation(Axes::All);
    piece.Teleport({player.Position() + Vec3(0, 0.9f, 0), Quat()});
    RunSeconds(2);
    EXPECT_EQ(watchdog.Lost(), 0) << "within the player";

    piece.Teleport({player.Position() + Vec3(0.6f, -0.25f, 0), Quat()});
    RunSeconds(2);
    EXPECT_EQ(watchdog.Lost(), 1) << "in the floor";
}

/// The sailor knocked out by the bar's beer and taken up by his head.
class SoakWatchdogOfACarriedBody : public PlayTest {
protected:
    void TakeUpTheKnockedOutSailor() {
        ThrowTheBarsBeerAtTheSailor(player, sailor);
        ASSERT_TRUE(player.WaitUntil(
            [&] { return sailor.GetModule<StateMachineModule>()->IsState(ActorStates::Knockout); }, 2));
        player.Wait(2);
        ASSERT_TRUE(FaceLimb(player, *sailor.Owner().Find("Ragdoll/HeadBody")));
        player.Press(Verb::Grab);
        ASSERT_TRUE(Get<ActorCarryService>().IsCarrying());
    }

    bool AnyLimb(const std::function<bool(Vec3)>& where) const {
        return std::ranges::any_of(sailor.GetModule<RagdollModule>()->Bones(),
                                   [&](const Ref<ActorBone>& limb) { return where(limb->Owner().Position()); });
    }

    const Actor& sailor = *Player::Find("Sailor").GetComponent<Actor>();
};

// A knocked-out body carried by the hand hangs through the club on purpose, its legs in the wall before the player;
// let go, it falls on the player's side. Neither is lost.
TEST_F(SoakWatchdogOfACarriedBody, CountsNoLimbOfABodyCarriedIntoAWallOrLetGoThere) {
    ASSERT_NO_FATAL_FAILURE(TakeUpTheKnockedOutSailor());
    soak::Watchdog watchdog;
    // Close up to the hall's south wall, beside the entrance, the body swung into it.
    player.PlaceAt({-2.6f, 0, -7.1f}, 180);
    player.Turn({-30, -player.Gaze().y});
    player.Wait(2);
    ASSERT_TRUE(AnyLimb([](Vec3 at) { return at.z < -8; })) << "no limb in the wall";
    EXPECT_EQ(watchdog.Lost(), 0) << "carried";

    player.Press(Verb::Grab);
    ASSERT_FALSE(Get<ActorCarryService>().IsCarrying());
    player.Steer({0, -1});
    player.Wait(0.5f);
    player.Steer({0, 0});
    player.Wait(2.5f);
    EXPECT_EQ(watchdog.Lost(), 0) << "let go";
}

// Carried up to the smoking room's north wall, by the drinks ledge, the body hangs through it into the gap between that
// room and the aquarium's, where no room is; let go, it comes back into the room. Neither is lost.
TEST_F(SoakWatchdogOfACarriedBody, CountsNoLimbOfABodyCarriedThroughAWallOutOfEveryRoom) {
    ASSERT_NO_FATAL_FAILURE(TakeUpTheKnockedOutSailor());
    soak::Watchdog watchdog;
    const auto inTheGap = [](Vec3 at) { return at.x < -10.3f && at.z > -3.7f && at.z < -3.3f; };
    player.PlaceAt({-10.9f, 0, -4.75f}, 0);
    player.Turn({0, -player.Gaze().y});
    player.Wait(2);
    ASSERT_TRUE(AnyLimb(inTheGap)) << "no limb out in the gap";
    EXPECT_EQ(watchdog.Lost(), 0) << "carried";

    player.Press(Verb::Grab);
    ASSERT_FALSE(Get<ActorCarryService>().IsCarrying());
    player.Wait(2);
    ASSERT_FALSE(AnyLimb(inTheGap)) << "let go";
    EXPECT_EQ(watchdog.Lost(), 0) << "let go";
}

TEST_F(SoakWatchdogOfGuests, CountsAGuestThatWalksForTwoMinutesWithoutArriving) {
    soak::Watchdog watchdog;
    SceneObject& guests = *Scenes::Find("Actors/Crowd/Guests");
    Actor& walker = *guests.GetComponentInChildren<Actor>();
    SceneObject& carrot = Spawn(R"({"name": "Carrot"})");
    const auto lead = [&] { carrot.SetPosition(walker.MoveableTransform().Position() + Vec3(0, 0, 3)); };
    lead();
    // Left to itself the guest would soon set off somewhere else; this walk leads it on for ever.
    walker.GetModule<StateMachineModule>()->SetEnabled(false);
    walker.GetModule<LocomotionAnimatorModule>()->MoveTo(carrot, LocomotionType::Default, PathfindingType::Off, false,
                                                         true, 0.3f, false);
    for (int second = 0; second < 100; ++second) {
        lead();
        RunSeconds(1);
    }
    EXPECT_EQ(watchdog.StuckGuests(), 0);
    for (int second = 0; second < 30; ++second) {
        lead();
        RunSeconds(1);
    }
    EXPECT_EQ(watchdog.StuckGuests(), 1);
}

}  // namespace
}  // namespace fernwick::test
