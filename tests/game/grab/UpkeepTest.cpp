/*
 * Drives pickup upkeep through real frames and physics: fallen items return, pooled ones go back,
 * and far ones freeze and thaw. A frozen item shows as a kinematic body, and the tests move the
 * object called Camera to change its distance. Several parties can hold an item at rest at once,
 * so many tests turn on the order in which claims are made and released. The last two check the
 * registry's order and a small pool's rotation.
 */
#include "engine/scene/Time.h"
#include "game/grab/GrabTest.h"
#include "game/grab/pickups/PickupsRegistry.h"
#include "game/grab/pool/PickupPooling.h"
#include "game/grab/pool/PickupsPool.h"
#include "support/AllocationCounter.h"

namespace fernwick::test {

class Upkeep : public GrabTest {
protected:
    static Ref<PickupPoolingItem> TakeBottle() { return Get<PickupPooling>().TryGet(PickupTypes::Named("Bottle")); }
};

TEST_F(Upkeep, BringsBackFallenItemsOfEitherBody) {
    // The second body sets RigidBody to null and adds an ArticulationBody, so the return must not
    // depend on a rigid body being there.
    for (const char* body : {R"("RigidBody": {})", R"("RigidBody": null, "ArticulationBody": {})"}) {
        Pickup& item = Item({2, 0.1f, 0}, fmt::format(R"("Pickup": {{"isAutoRespawnable": true}}, {})", body));
        RunFrames(2);
        item.Owner().SetPosition({5, -3, 0});
        RunFrames(8);
        EXPECT_TRUE(Near(item.Owner().Position(), {2, 0.1f, 0}, 0.02f)) << body;
        // Clears the spot, since the next body's item is spawned at the same position and would
        // collide with this one.
        item.Owner().SetActive(false);
    }
}

TEST_F(Upkeep, ReturnsAPooledItemThatNobodyPlaced) {
    // Nobody grabs or places the bottle: after 4 frames it is still out, after 12 in all it must
    // be inactive.
    const Ref<PickupPoolingItem> bottle = TakeBottle();
    RunFrames(4);
    EXPECT_TRUE(bottle->Owner().IsActive());
    RunFrames(8);
    EXPECT_FALSE(bottle->Owner().IsActive());
}

TEST_F(Upkeep, ADroppedPooledItemSettlesShrinksAndComesBackWhole) {
    const Ref<PickupPoolingItem> bottle = TakeBottle();
    Hand().Grab(bottle->GetPickup(), true);
    // Both must be false while the bottle is in the hand, or the pool could take it away from the
    // player.
    EXPECT_FALSE(bottle->CanForceReuse() || bottle->IsCanBeDeactivated());
    Hand().Drop(HandType::Right, false, true);
    // Dropping has two stages: at 0.4 s the bottle still has its full size but can no longer be
    // grabbed, and within another 1.5 s it shrinks below 0.01 and goes inactive.
    RunSeconds(0.4f);
    EXPECT_EQ(bottle->Owner().LocalScale(), Vector::One);
    EXPECT_FALSE(bottle->GetPickup()->IsGrabbable());
    ASSERT_TRUE(RunUntil([&] { return !bottle->Owner().IsActive(); }, 1.5f));
    EXPECT_LT(bottle->Owner().LocalScale().x, 0.01f);

    // No frame runs between activation and the checks, so size, grabbability and reuse must be
    // restored by the activation itself.
    bottle->Owner().SetActive(true);
    EXPECT_EQ(bottle->Owner().LocalScale(), Vector::One);
    EXPECT_TRUE(bottle->GetPickup()->IsGrabbable() && bottle->CanForceReuse());
}

TEST_F(Upkeep, ANewPooledItemKnowsItsSizeEvenIfItIsShrunkAtOnce) {
    TakeBottle();
    TakeBottle();
    const Ref<PickupPoolingItem> fresh = TakeBottle();
    // The scale is zeroed before the new item has had a frame. A size first read during an update
    // would be zero, and the item could not grow back to it.
    fresh->Owner().SetLocalScale(Vector::Zero);
    RunFrames(2);
    EXPECT_EQ(fresh->OriginalScale(), Vector::One);
}

TEST_F(Upkeep, TheHandTakesAnItemFromAGuest) {
    struct Guest final : Object, IPickupHolder {
        // The holder itself clears the item's module and reports success; the hand's grab relies
        // on this to end the guest's hold.
        bool ForceReleaseItem(PickupPoolingItem& item) override {
            item.SetHeldByModule(nullptr);
            return true;
        }
    } guest;
    const Ref<PickupPoolingItem> bottle = TakeBottle();
    bottle->SetHeldByModule(&guest);
    ASSERT_TRUE(bottle->GetPickup()->IsHeldByActor());
    Hand().Grab(bottle->GetPickup());
    EXPECT_FALSE(bottle->GetPickup()->IsHeldByActor());
}

TEST_F(Upkeep, FreezesFarItemsThatNobodyOwnsAndThawsThemLate) {
    const Pickup& far = Item({20, 0.1f, 0});
    Pickup& owned = Item({20, 0.1f, 1});
    owned.MarkExternallyHeld();
    // The item lies at x = 20, so these cameras are 20, 12, 10, 13 and 15 m away. It stays frozen
    // at 12 but stays thawed at 13: the outcome depends on its present state as well as distance,
    // which stops flicker at the border.
    const std::pair<float, bool> steps[] = {{0, true}, {8, true}, {10, false}, {7, false}, {5, true}};
    for (const auto& [cameraX, frozen] : steps) {
        Scenes::Find("Camera")->SetPosition({cameraX, 0, 0});
        // Long enough for the physics to put it to sleep.
        RunSeconds(1);
        EXPECT_EQ(far.GetRigidbody()->IsKinematic(), frozen) << cameraX;
        EXPECT_FALSE(owned.GetRigidbody()->IsKinematic());
    }
}

TEST_F(Upkeep, AnItemFrozenAgainAsThePlayerComesAndGoesTakesNoNewMemory) {
    const Pickup& far = Item({20, 0.1f, 0});
    const auto comeAndGo = [&] {
        Scenes::Find("Camera")->SetPosition({15, 0, 0});
        RunSeconds(1);
        EXPECT_FALSE(far.GetRigidbody()->IsKinematic());
        Scenes::Find("Camera")->SetPosition({0, 0, 0});
        RunSeconds(1);
        EXPECT_TRUE(far.GetRigidbody()->IsKinematic());
    };
    // The item first freezes, and one full round runs before counting starts, so memory set aside
    // on first use is not counted; the second round must manage with what is there.
    RunSeconds(1);
    comeAndGo();
    const AllocationCounter allocations;
    comeAndGo();
    EXPECT_EQ(allocations.Count(), 0u);
}

TEST_F(Upkeep, AFarItemStaysFrozenThroughItsRoomsSleepAndWakesOnlyWhenThePlayerComesBack) {
    Pickup& far = Item({20, 0.1f, 0});
    const RigidBody& body = *far.GetRigidbody();
    ASSERT_TRUE(RunUntil([&] { return body.IsKinematic(); }, 2));
    EXPECT_EQ(far.Holding(), PickupHolding::Culled);
    // The address of this local is the claimant's key: the same pointer must be passed to claim
    // and to release.
    const char room = 0;
    far.ClaimSleep(&room, true, {});
    far.ReleaseSleep(&room);
    RunSeconds(0.2f);
    EXPECT_TRUE(body.IsKinematic()) << "the room's waking does not thaw what is far from the player";

    // The claims now overlap the other way round. The player's return ends the distance freeze
    // while the room still holds the item, so the room's release is what thaws it, at once and
    // without a frame.
    far.ClaimSleep(&room, true, {});
    Scenes::Find("Camera")->SetPosition({15, 0, 0});
    RunSeconds(0.2f);
    EXPECT_TRUE(body.IsKinematic()) << "nor the player's coming back thaw what its room holds asleep";
    far.ReleaseSleep(&room);
    EXPECT_FALSE(body.IsKinematic());
    EXPECT_EQ(far.Holding(), PickupHolding::Free);
}

TEST_F(Upkeep, AFarFrozenItemTakenByTheHandIsDroppedFree) {
    Pickup& far = Item({20, 0.1f, 0});
    ASSERT_TRUE(RunUntil([&] { return far.GetRigidbody()->IsKinematic(); }, 2));
    // Taking the item must also end the distance claim; if it lingered, the body would stay
    // kinematic after the drop and hang in the air.
    Hand().Grab(&far, true);
    EXPECT_EQ(far.Holding(), PickupHolding::InHand);
    Hand().Drop();
    EXPECT_FALSE(far.GetRigidbody()->IsKinematic()) << "it falls from the hand";
    EXPECT_FALSE(far.Arbiter().IsClaimed());
}

TEST_F(Upkeep, AFarItemPutDownInTheAirIsFrozenOnlyOnceItLiesOnTheFloor) {
    // Put there while the game stands still, as on the frame when the club opens, it has not yet begun to fall.
    Time::SetScale(0);
    const Pickup& far = Item({20, 0.4f, 0});
    far.Owner().SetRotation(Euler(30, 0, 20));
    RunFrames(8);
    EXPECT_FALSE(far.GetRigidbody()->IsKinematic()) << "put down, it has not come to rest";
    Time::SetScale(1);
    ASSERT_TRUE(RunUntil([&] { return far.GetRigidbody()->IsKinematic(); }, 2));
    // A resting item has its centre at 0.1, and one balanced on an edge at about 0.141, so 0.11
    // tells flat from tilted.
    EXPECT_LT(far.Owner().Position().y, 0.11f) << "fallen and turned over on its side";
}

TEST_F(Upkeep, AFarItemTippingOverFromItsEdgeIsFrozenOnlyOnceItLiesFlat) {
    // Stood on one edge a hair past the balance, it leans over slowly at first, well under the rest speeds.
    const Pickup& far = Item({20, 0.1f * std::numbers::sqrt2_v<float>, 0});
    far.Owner().SetRotation(Euler(0, 0, 44.8f));
    ASSERT_TRUE(RunUntil([&] { return far.GetRigidbody()->IsKinematic(); }, 3));
    EXPECT_LT(far.Owner().Position().y, 0.11f) << "frozen on its edge";
}

TEST_F(Upkeep, AFarItemThawedLiesAsleepAsItLayAndWakesWhenItIsMoved) {
    Pickup& far = Item({20, 0.1f, 0});
    RigidBody& body = *far.GetRigidbody();
    ASSERT_TRUE(RunUntil([&] { return body.IsKinematic(); }, 2));
    const Pose lay = far.Owner().WorldPose();
    // Its room freezes it, and lets it pass through the shards while it sleeps.
    const char room = 0, layers = 0;
    far.ClaimSleep(&room, true, {});
    // A second claim under its own key, with false for freezing, changes only the layers. Both
    // claims must be released before the item is as it was.
    far.ClaimSleep(&layers, false, LayerMask::Of(11));
    Scenes::Find("Camera")->SetPosition({15, 0, 0});
    RunSeconds(0.2f);
    far.ReleaseSleep(&room);
    far.ReleaseSleep(&layers);
    ASSERT_FALSE(body.IsKinematic());
    EXPECT_TRUE(body.IsSleeping()) << "woken, a body at rest on an edge would start to move by itself";
    RunSeconds(0.5f);
    // Exact equality, not nearness: a body left asleep has not moved at all in half a second.
    EXPECT_EQ(far.Owner().WorldPose(), lay);

    body.SetVelocity({0, 1, 0});
    RunFrames(2);
    EXPECT_GT(far.Owner().Position().y, lay.position.y) << "a push still moves it";
}

TEST_F(Upkeep, AnItemThatARoomFrozeInMotionOrThatTheHandHeldWakesWhenLetGo) {
    Pickup& moving = Item({3, 1, 0});
    // Three frames of falling give the item speed before the room claims it, unlike the far items,
    // which were at rest when frozen.
    RunFrames(3);
    const char room = 0;
    moving.ClaimSleep(&room, true, {});
    moving.ReleaseSleep(&room);
    EXPECT_FALSE(moving.GetRigidbody()->IsSleeping()) << "frozen in the air, it falls on";

    // This one was at rest when it froze, but the hand has moved it since, so its old rest no
    // longer counts and it must wake.
    Pickup& far = Item({20, 0.1f, 0});
    ASSERT_TRUE(RunUntil([&] { return far.GetRigidbody()->IsKinematic(); }, 2));
    Hand().Grab(&far, true);
    Hand().Drop();
    EXPECT_FALSE(far.GetRigidbody()->IsSleeping()) << "it falls from the hand";
}

TEST_F(Upkeep, TheRegistryFillsAGapWithItsLastItem) {
    // The checks compare the whole list, so any other registered pickup would fail them; the pool
    // is switched off first.
    Get<PickupPooling>().Owner().SetActive(false);
    const std::vector<Ref<Pickup>> items{Item({1, 1, 0}), Item({2, 1, 0}), Item({3, 1, 0})};
    items[0]->Owner().SetActive(false);
    // Removal swaps instead of shifting: taking out the first of 1, 2, 3 moves 3 into its place,
    // giving 3, 2. Code that walks the list while items go inactive can't rely on its order.
    EXPECT_EQ(Get<PickupsRegistry>().Pickups(), (std::vector{items[2], items[1]}));
    items[2]->Owner().SetActive(false);
    EXPECT_EQ(Get<PickupsRegistry>().Pickups(), std::vector{items[1]});
}

TEST_F(Upkeep, ASmallPoolGoesRound) {
    auto& pool = Make<PickupsPool>(R"({"components": {"PickupsPool": {"pickups": ["A", "B"]}},
        "children": {"A": {"prefab": "prefabs/item"}, "B": {"prefab": "prefabs/item"}}})");
    RunFrames();
    EXPECT_EQ(pool.GetComponentInChildren<Pickup>(), nullptr);
    // Three requests to a pool of two give A, B and A again; the count of two afterwards shows
    // that no copy was made.
    for (const char* name : {"A", "B", "A"}) EXPECT_EQ(pool.GetPickup().Owner().Name(), name);
    EXPECT_EQ(pool.GetComponentsInChildren<Pickup>().size(), 2u);
}

}  // namespace fernwick::test
