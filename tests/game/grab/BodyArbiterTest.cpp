/*
 * Checks how a pickup's arbiter merges the claims that several holders lay on one physics body. A
 * holder claims under its own address, giving a reason and optional settings, and releases by that
 * same address. After each step the tests read the body back, to see which claim decides and what
 * returns when it goes. Two kinds of claim behave differently: holds, such as a hand, and rests,
 * such as a sleeping room, which a hold clears.
 */
#include "engine/physics/ArticulationBody.h"
#include "engine/scene/Scenes.h"
#include "game/grab/GrabTest.h"
#include "game/grab/pickups/Pickup.h"
#include "support/AllocationCounter.h"

namespace fernwick::test {

namespace {

constexpr LayerMask Guests = LayerMask::Of(6), Shards = LayerMask::Of(11);

// Just a source of distinct addresses to claim under; the values of the members play no part.
struct Holder {
    char socket, guest, sleeper;
};

}  // namespace

using BodyArbiters = GrabTest;

TEST_F(BodyArbiters, TwoClaimsResolveFlagByFlagTheStrongestFirst) {
    Pickup& item = Item({0, 0.1f, 0}, R"("RigidBody": {"drag": 0.5, "excludeLayers": "Default"})");
    RigidBody& body = *item.GetRigidbody();
    Holder holder;
    // The weaker claim is laid first and the stronger second, so rank and not order must decide
    // the reason.
    item.Arbiter().Claim(
        &holder.socket,
        {.reason = PickupHolding::InSocket, .mode = BodyMode::Kinematic, .excludeLayers = Guests, .drag = 2});
    item.Arbiter().Claim(&holder.guest,
                         {.reason = PickupHolding::HeldByActor, .mode = BodyMode::Ghost, .excludeLayers = Shards});
    EXPECT_EQ(item.Holding(), PickupHolding::HeldByActor);
    // The guest's ghost mode turns collisions off on top of the kinematic state. Releasing it
    // below brings collisions back while the socket keeps the body kinematic.
    EXPECT_TRUE(body.IsKinematic() && !body.DetectsCollisions());
    EXPECT_EQ(body.ExcludeLayers(), LayerMask::Of(0) | Guests | Shards) << "the set-up layers and every claim's";
    // The guest outranks the socket but names no drag, so the socket's 2 applies instead of the
    // 0.5 from the set-up.
    EXPECT_EQ(body.Drag(), 2) << "from the strongest claim that gives one";

    item.Arbiter().Release(&holder.guest);
    EXPECT_EQ(item.Holding(), PickupHolding::InSocket);
    EXPECT_TRUE(body.IsKinematic() && body.DetectsCollisions());
    EXPECT_EQ(body.ExcludeLayers(), LayerMask::Of(0) | Guests);

    item.Arbiter().Release(&holder.socket);
    EXPECT_EQ(item.Holding(), PickupHolding::Free);
    EXPECT_FALSE(body.IsKinematic());
    EXPECT_EQ(body.ExcludeLayers(), LayerMask::Of(0));
    EXPECT_EQ(body.Drag(), 0.5f);
}

TEST_F(BodyArbiters, AHoldThatBeginsOrEndsClearsTheRestsUnderIt) {
    Pickup& item = Item({0, 0.1f, 0});
    RigidBody& body = *item.GetRigidbody();
    Holder holder;
    item.ClaimSleep(&holder.sleeper, true, Guests);
    EXPECT_TRUE(body.IsKinematic());
    // This claim names no mode, so the body stays kinematic as the sleep left it, while the
    // sleep's layer exclusion is dropped.
    item.Arbiter().Claim(&holder.guest, {.reason = PickupHolding::HeldByActor});
    EXPECT_TRUE(body.IsKinematic()) << "the guest takes it as it lies";
    EXPECT_TRUE(body.ExcludeLayers().IsEmpty()) << "but the room's sleep is over for it";
    // The hold has already removed this claim, so releasing it must not touch the body.
    item.ReleaseSleep(&holder.sleeper);
    EXPECT_TRUE(body.IsKinematic()) << "and the room's waking is none of its business";
    item.Arbiter().Release(&holder.guest);
    EXPECT_FALSE(body.IsKinematic()) << "given back free";

    // A room that falls asleep under a hold freezes the item, until the hold ends.
    item.Arbiter().Claim(&holder.guest, {.reason = PickupHolding::HeldByActor});
    item.ClaimSleep(&holder.sleeper, true, {});
    EXPECT_TRUE(body.IsKinematic());
    // Ending the hold also clears the sleep laid beneath it. No claim remains, and the later
    // release finds nothing to undo.
    item.Arbiter().Release(&holder.guest);
    EXPECT_FALSE(body.IsKinematic());
    EXPECT_FALSE(item.Arbiter().IsClaimed());
    item.ReleaseSleep(&holder.sleeper);
    EXPECT_FALSE(body.IsKinematic()) << "waking what nobody holds changes nothing";
}

TEST_F(BodyArbiters, AFlagThatNoClaimSpeaksForIsLeftAsItWas) {
    Pickup& item = Item({0, 0.1f, 0});
    RigidBody& body = *item.GetRigidbody();
    body.SetKinematic(true);
    // This switch counts as a hold but says nothing about the kinematic flag, so the value set
    // directly on the body outlasts it.
    item.SetStopUpdateKinematikness(true);
    EXPECT_TRUE(item.StopUpdateKinematikness() && item.Arbiter().IsHeld());
    item.SetStopUpdateKinematikness(false);
    EXPECT_TRUE(body.IsKinematic());

    // Freeze and lock are separate claims, and the body stays kinematic until both have gone. It
    // then ends up movable, although it was kinematic before they began.
    item.SetFrozen(true);
    item.SetKinematicLock(true);
    item.SetFrozen(false);
    EXPECT_TRUE(body.IsKinematic()) << "still locked";
    item.SetKinematicLock(false);
    EXPECT_FALSE(body.IsKinematic());
}

TEST_F(BodyArbiters, AChainsRootIsGivenBackAsMovableAsItWas) {
    for (const bool immovable : {false, true}) {
        // The null takes the prefab's rigid body away so that an articulation can replace it. The
        // doubled braces are the formatter's escape for literal ones.
        Pickup& item =
            Item({0, 0.1f, 0}, fmt::format(R"("RigidBody": null, "ArticulationBody": {{"immovable": {}}})", immovable));
        ArticulationBody& root = *item.ArticulationRoot();
        Holder holder;
        // The mode is picked to oppose the starting state in both rounds: an immovable root is
        // claimed as dynamic, a movable one as kinematic. A release that merely kept the claimed
        // state would therefore fail.
        item.Arbiter().Claim(&holder.guest, {.reason = PickupHolding::HeldByActor,
                                             .mode = immovable ? BodyMode::Dynamic : BodyMode::Kinematic,
                                             .excludeLayers = Guests});
        EXPECT_EQ(root.IsImmovable(), !immovable);
        EXPECT_EQ(item.Colliders().front()->ExcludeLayers(), Guests) << "a chain's colliders carry its layers";
        item.Arbiter().Release(&holder.guest);
        EXPECT_EQ(root.IsImmovable(), immovable);
        EXPECT_TRUE(item.Colliders().front()->ExcludeLayers().IsEmpty());
    }
}

// A room asleep, a far freeze, a guest's hand and what else lies on a pickup at once: their claims come and go in
// mid-evening, and must take no new memory.
TEST_F(BodyArbiters, ClaimsOfSeveralHoldersAtOnceTakeNoNewMemory) {
    Pickup& item = Item({0, 0.1f, 0});
    std::array<char, 6> holders{};
    // The holds first: a hold that begins clears the rests under it.
    const std::array reasons{PickupHolding::Kept,   PickupHolding::HeldByActor, PickupHolding::Carried,
                             PickupHolding::Asleep, PickupHolding::Culled,      PickupHolding::Placed};
    // Created after the pickup and the arrays, so that only the claims and releases are counted.
    const engine::test::AllocationCounter allocations;
    // The second round shows that room is reused after everything has been released, with no
    // growth from repeated use.
    for (int round = 0; round < 2; ++round) {
        for (size_t i = 0; i < holders.size(); ++i) item.Arbiter().Claim(&holders[i], {.reason = reasons[i]});
        // Carried outranks the other five reasons, though it was neither the first nor the last to
        // be claimed.
        EXPECT_EQ(item.Holding(), PickupHolding::Carried);
        EXPECT_TRUE(item.Arbiter().Holds(PickupHolding::Culled));
        for (char& holder : holders) item.Arbiter().Release(&holder);
        EXPECT_FALSE(item.Arbiter().IsClaimed());
    }
    EXPECT_EQ(allocations.Count(), 0u);
}

}  // namespace fernwick::test
