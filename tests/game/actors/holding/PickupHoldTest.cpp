/*
 * Checks the life of an item in a guest's hands: taken from the pool, held, hidden, dropped or
 * grabbed by the player, and given back. The fixture writes three item templates, spawns a pool
 * that uses them, and gives the guest two hold points, left and right. Much of what is tested
 * overlaps in time, since a hide, a get-out and the return of collisions after a drop take a while
 * and may be cut short by another request. Tests therefore act, run a fraction of a second, and
 * act again. Two of them also count memory allocations, after a first round has made the room
 * needed.
 */
#include "../ActorBodyTest.h"
#include "engine/physics/ArticulationBody.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scenes.h"
#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/culling/ImposterModule.h"
#include "game/actors/holding/PickupHoldModule.h"
#include "game/grab/hand/HandsGrabber.h"
#include "game/grab/pickups/Pickup.h"
#include "game/grab/pool/PickupPooling.h"
#include "support/AllocationCounter.h"
#include "support/Near.h"

namespace fernwick {
namespace {

/// A guest with two hands to hold things in, a pool of glasses, jointed bags and cues, and the player's hand.
class PickupHold : public ActorBodyTest {
protected:
    PickupHold() : ActorBodyTest(true) {
        // The templates are written before the pool is spawned, as it refers to them by path.
        WriteContent("prefabs/hold_glass.json", R"({"layer": "Pickups", "components": {
            "RigidBody": {"mass": 0.3}, "CylinderCollider": {"radius": 0.04, "height": 0.12}, "Pickup": {},
            "DistanceCheckAgent": {"agentType": "Pickup"}, "ObjectActivityController": {"isCatPresensDependent": true},
            "GripFixed": {}, "Socketable": {}, "PickupPoolingItem": {"itemType": "Bottle"}}})");
        WriteContent("prefabs/hold_bag.json", R"({"layer": "Pickups", "components": {
            "ArticulationBody": {}, "BoxCollider": {"size": 0.2}, "Pickup": {}, "GripFixed": {}, "Socketable": {},
            "PickupPoolingItem": {"itemType": "TrashBag"}}})");
        // Held by its butt, it reaches 1.4 m out of the hand.
        WriteContent("prefabs/hold_cue.json", R"({"layer": "Pickups", "components": {
            "RigidBody": {"mass": 0.55}, "BoxCollider": {"size": [0.03, 0.03, 1.4], "center": [0, 0, 0.7]},
            "Pickup": {}, "GripFixed": {}, "PickupPoolingItem": {"itemType": "Cue"}}})");
        // The floor is 1 m thick and centred at -0.5, so its top lies at height 0.
        Spawn(R"({"children": {
            "Grab": {"components": {
                "PickupServicesInstaller": {}, "GrabHistory": {}, "GrabHistoryInstaller": {"grabHistory": "."}}},
            "Pool": {"components": {"PickupPoolingInstaller": {"pooling": "."},
                "PickupPooling": {"poolingItemCount": {"instantiateExtraItems": true, "maxCountOfEachItem": 3},
                                  "templates": ["prefabs/hold_glass", "prefabs/hold_bag", "prefabs/hold_cue"]}}},
            "Floor": {"position": [0, -0.5, 0], "components": {"BoxCollider": {"size": [60, 1, 60]}}},
            "Hand": {"position": [0, 1, 0], "components": {
                    "HandsGrabber": {"attachPoint": ".", "handColliderRight": "Palm"}, "HandsColliders": {},
                    "VRCoreInstaller": {"handsGrabber": ".", "handsColliders": "."}},
                "children": {"Palm": {"position": [0, 3, 0], "components": {"SphereCollider": {"radius": 0.05}}}}}}})");
        // Collisions come back 0.5 s after a drop; the waits of 0.6 s and 0.8 s in the tests are
        // chosen against this delay.
        actor = &NewGuest({0, 0, 3}, R"("ImposterModule": {"cullingGroupElement": "."},
            "PickupHoldModule": {"excludeLayersOnHold": "ActorBodies", "collisionRestoreDelay": 0.5})",
                          R"({"LeftHold": {"position": [-0.3, 1, 0.2]}, "RightHold": {"position": [0.3, 1, 0.2]}})");
        hold = actor->GetModule<PickupHoldModule>();
        left = actor->Owner().Find("LeftHold");
        right = actor->Owner().Find("RightHold");
        RunFrames(2);
        actor->GetModule<ImposterModule>()->DeactivateImposter();
    }

    // Fails the test if the hold is refused, but still returns, and the item may then be empty.
    // With animate set, the item is brought out by the get-out animation instead of being in the
    // hand at once.
    Ref<PickupPoolingItem> Take(const Ref<SceneObject>& point, std::string_view type = "Bottle", bool animate = false) {
        Ref<PickupPoolingItem> item;
        EXPECT_TRUE(hold->HoldPickup(PickupTypes::Named(type), *point, item, animate));
        return item;
    }
    static HandsGrabber& Hand() { return *Scenes::Services().Resolve<HandsGrabber>(); }
    // Layers that the item's body passes through. They are set while the guest holds it and for a
    // moment after a drop; empty means that it collides as usual again.
    static LayerMask BodyLayers(const PickupPoolingItem& item) { return item.GetPickup()->RootBody()->ExcludeLayers(); }

    Actor* actor = nullptr;
    Ref<PickupHoldModule> hold;
    Ref<SceneObject> left;
    Ref<SceneObject> right;
};

TEST_F(PickupHold, AHandHoldsOneItemAndKeepsItWhenAskedAgainSoonAfterAHide) {
    const Ref<PickupPoolingItem> glass = Take(right);
    // Asks for the animation this time, yet the hand already holds this kind, so the same glass
    // stays and nothing is played.
    EXPECT_EQ(Take(right, "Bottle", true), glass);
    EXPECT_FALSE(hold->IsGetInActive()) << "asking again does not play the get-out";
    EXPECT_TRUE(glass->IsInUse() && glass->Owner().Parent() == right.Get());
    EXPECT_EQ(BodyLayers(*glass), LayerMask::Of({"ActorBodies"}));

    hold->HidePickup(*right);
    RunSeconds(0.05f);
    // A hide takes longer than 0.05 s, so this request arrives in the middle of it and has to call
    // it off. The 0.3 s that follow would be enough for the hide to finish.
    EXPECT_EQ(Take(right), glass);
    RunSeconds(0.3f);
    EXPECT_TRUE(glass->Owner().IsActive() && hold->IsItemInHand(*glass));

    // A hide of the other hand, later, must not take this one away.
    const Ref<PickupPoolingItem> other = Take(left);
    hold->HidePickup(*right);
    RunSeconds(0.05f);
    // Two hides now overlap, 0.05 s apart. Taking the right glass again must cancel its own hide
    // alone, while the left one runs to its end.
    hold->HidePickup(*left);
    EXPECT_EQ(Take(right), glass);
    RunSeconds(0.3f);
    EXPECT_TRUE(glass->Owner().IsActive() && hold->IsItemInHand(*glass));
    EXPECT_FALSE(other->Owner().IsActive() || other->IsInUse());
    EXPECT_TRUE(BodyLayers(*other).IsEmpty());
}

TEST_F(PickupHold, AskedForAnotherKindWhileTheLastIsBeingHiddenTheHandSwapsThem) {
    const Ref<PickupPoolingItem> glass = Take(right);
    hold->HidePickup(*right);
    RunSeconds(0.05f);
    const Ref<PickupPoolingItem> bag = Take(right, "TrashBag");
    ASSERT_NE(bag, glass);
    EXPECT_EQ(hold->ItemAt(*right), bag);
    EXPECT_FALSE(glass->Owner().IsActive() || glass->IsInUse()) << "back in the pool at once";
    // Long enough for the hide begun for the glass to have ended, which must not put the bag away
    // in its place.
    RunSeconds(0.3f);
    EXPECT_TRUE(bag->Owner().IsActive() && hold->IsItemInHand(*bag));
}

TEST_F(PickupHold, ThePlayerTakesAnItemOutOfTheHandEvenWhileItIsBeingHidden) {
    const Ref<PickupPoolingItem> glass = Take(right);
    Hand().Grab(glass->GetPickup());
    EXPECT_FALSE(hold->IsItemInHand(*glass));
    EXPECT_EQ(glass->HeldByModule(), nullptr);

    const Ref<PickupPoolingItem> another = Take(left);
    hold->HidePickup(*left);
    Hand().Grab(another->GetPickup(), true);
    // Runs past the end of the hide that was under way when the player took the item.
    RunSeconds(0.3f);
    EXPECT_TRUE(another->Owner().IsActive()) << "it stays in the player's hand";
    EXPECT_FALSE(hold->IsItemInHand(*another));
}

TEST_F(PickupHold, AGlassTakenFromAGuestIsTheHandsAloneAndFallsFreeWhenDropped) {
    const Ref<PickupPoolingItem> glass = Take(right);
    Pickup& pickup = *glass->GetPickup();
    const RigidBody& body = *pickup.GetRigidbody();
    EXPECT_EQ(pickup.Holding(), PickupHolding::HeldByActor);
    Hand().Grab(&pickup, true);
    RunFrames(2);
    EXPECT_EQ(pickup.Holding(), PickupHolding::InHand);
    // In the player's hand the body is moved by the hand and not by physics, and it touches
    // nothing.
    EXPECT_TRUE(body.IsKinematic() && !body.DetectsCollisions());
    EXPECT_TRUE(BodyLayers(*glass).IsEmpty()) << "the guest's let-go ends as the hand takes it";

    const float dropped = glass->Owner().Position().y;
    Hand().Drop();
    EXPECT_FALSE(pickup.Arbiter().IsClaimed());
    EXPECT_FALSE(body.IsKinematic());
    EXPECT_TRUE(body.DetectsCollisions());
    // Outlasts the 0.5 s delay that the guest's let-go would have used, and leaves ample time to
    // fall half a metre, which takes about 0.32 s.
    RunSeconds(0.8f);
    EXPECT_TRUE(BodyLayers(*glass).IsEmpty()) << "the guest's delayed restore must not come back to it";
    EXPECT_LT(glass->Owner().Position().y, dropped - 0.5f) << "it fell";
}

TEST_F(PickupHold, ADroppedItemPassesThroughTheGuestForAMomentOnly) {
    const Ref<PickupPoolingItem> glass = Take(right);
    int dropped = 0;
    hold->OnDropPickup.Add([&](PickupPoolingItem&) { ++dropped; });
    hold->DropPickup(*right);
    // Listeners are told within DropPickup itself, as no frame has run yet.
    EXPECT_EQ(dropped, 1);
    EXPECT_EQ(glass->Owner().Parent(), nullptr);
    EXPECT_FALSE(BodyLayers(*glass).IsEmpty());
    // Just over the delay of 0.5 s.
    RunSeconds(0.6f);
    EXPECT_TRUE(BodyLayers(*glass).IsEmpty());

    // Back in the pool before the moment is over: it forgets the layers at once.
    const Ref<PickupPoolingItem> second = Take(right);
    hold->DropEverything();
    // Switching the object off stands for its return to the pool. The layers must go right then,
    // or the next user would get a glass that still passes through bodies.
    second->Owner().SetActive(false);
    EXPECT_TRUE(BodyLayers(*second).IsEmpty());
}

TEST_F(PickupHold, AnItemHeldThroughTheFurnitureIsLetGoClearOfIt) {
    // Tests the item's first collider where it is now, without running a physics step.
    const auto meetsScenery = [](const PickupPoolingItem& item) {
        const Ref<Collider> collider = item.GetPickup()->Colliders().front();
        return collider->MeetsSceneryAt(collider->Owner().WorldPose());
    };
    // In the open, what the guest lets go of falls from where it was.
    const Ref<PickupPoolingItem> glass = Take(left);
    const Vec3 inTheOpen = glass->Owner().Position();
    hold->DropPickup(*left);
    // Compared exactly: with nothing in the way, letting go must not shift the item at all.
    EXPECT_EQ(glass->Owner().Position(), inTheOpen);

    // The far half of a cue that the guest's stroke holds through a table, which a held item passes through.
    const Ref<PickupPoolingItem> cue = Take(right, "Cue");
    // The centre of the bounds rather than the object's position, as the cue's origin is at its
    // butt and its middle 0.7 m further along.
    const auto middle = [&] { return cue->GetPickup()->Colliders().front()->WorldBounds().center; };
    const Vec3 held = middle();
    // A point 1 m along the cue of 1.4 m, so the table sits around its far half and the hand stays
    // outside.
    const Vec3 table = cue->Owner().TransformPoint({0, 0, 1});
    Spawn(fmt::format(R"({{"position": [{}, {}, {}], "components": {{"BoxCollider": {{"size": [0.8, 0.3, 0.8]}}}}}})",
                      table.x, table.y, table.z));
    // Makes sure that the cue really starts inside the table; otherwise the checks after the drop
    // would prove nothing.
    ASSERT_TRUE(meetsScenery(*cue));
    hold->DropPickup(*right);
    EXPECT_FALSE(meetsScenery(*cue)) << "drawn back out of the table as it is let go";
    const Vec3 guest = actor->Owner().Position();
    // Tells being drawn back from being pushed out on the far side, which would clear the table as
    // well.
    EXPECT_LT(FlatDistance(middle(), guest), FlatDistance(held, guest)) << "towards the guest";
    RunSeconds(1.5f);
    EXPECT_FALSE(meetsScenery(*cue));
    EXPECT_LT(cue->Owner().Position().y, 0.2f) << "it fell to the floor, caught nowhere";

    // A glass set down a little into the counter is lifted clear of it, and stays over it.
    const Ref<PickupPoolingItem> second = Take(left);
    const Vec3 setDown = second->Owner().Position();
    // The counter's top is 0.15 - 0.1 = 0.05 m below the glass's centre, and the glass reaches
    // 0.06 m down, so it is sunk in by 0.01 m. That is also the lift expected at the end.
    Spawn(fmt::format(R"({{"position": [{}, {}, {}], "components": {{"BoxCollider": {{"size": [0.6, 0.2, 0.6]}}}}}})",
                      setDown.x, setDown.y - 0.15f, setDown.z));
    ASSERT_TRUE(meetsScenery(*second));
    hold->DropPickup(*left);
    EXPECT_FALSE(meetsScenery(*second));
    EXPECT_TRUE(test::Near(Flat(second->Owner().Position()), Flat(setDown), 1e-4f)) << "straight up";
    RunSeconds(0.3f);
    EXPECT_NEAR(second->Owner().Position().y, setDown.y + 0.01f, 0.01f) << "on the counter";
}

TEST_F(PickupHold, DroppingAgainTakesNoNewMemory) {
    // The first drop makes the room that the pool, the routines and the events need.
    Take(left);
    hold->DropPickup(*left);
    RunSeconds(0.6f);
    // Taken outside the counted block, so that the drop is the one thing measured.
    const Ref<PickupPoolingItem> glass = Take(right);
    {
        const test::AllocationCounter allocations;
        hold->DropPickup(*right);
        EXPECT_EQ(allocations.Count(), 0u);
    }
    EXPECT_FALSE(BodyLayers(*glass).IsEmpty());
    glass->Owner().SetActive(false);
    EXPECT_TRUE(BodyLayers(*glass).IsEmpty()) << "back in the pool, it forgets the guest's layers at once";
}

TEST_F(PickupHold, HidingWhatBothHandsHoldTakesNoNewMemory) {
    // One hide first makes the room that the pool and the routines need.
    Take(left);
    hold->HidePickup(*left);
    RunSeconds(0.6f);
    {
        // A state that ends hides what its points may hold, though they hold nothing.
        const test::AllocationCounter allocations;
        hold->HidePickup(*left);
        hold->HidePickup(*right);
        EXPECT_EQ(allocations.Count(), 0u);
    }
    RunSeconds(0.6f);
    const Ref<PickupPoolingItem> first = Take(left), second = Take(right);
    {
        const test::AllocationCounter allocations;
        // The round that made the room had one hide in it, so this also shows that it is enough
        // for two at a time.
        hold->HidePickup(*left);
        hold->HidePickup(*right);
        EXPECT_EQ(allocations.Count(), 0u);
    }
    RunSeconds(0.6f);
    EXPECT_FALSE(first->IsInUse() || second->IsInUse()) << "both put away";
}

TEST_F(PickupHold, AGetOutStoppedEarlyLeavesTheItemItsSize) {
    const Ref<PickupPoolingItem> glass = Take(right, "Bottle", true);
    const Ref<PickupPoolingItem> bag = Take(left, "TrashBag", true);
    EXPECT_TRUE(hold->IsGetInActive());
    // The get-out starts the item at size zero and lets it grow, so whatever stops it has to
    // restore the size.
    EXPECT_EQ(glass->Owner().LocalScale(), Vector::Zero) << "in the pocket";
    RunFrames(2);
    // Drops the right hand's item, but the left hand's get-out is stopped too, so the bag must get
    // back its size as well.
    hold->DropPickup(*right);
    EXPECT_FALSE(hold->IsGetInActive()) << "a drop stops every get-out";
    EXPECT_EQ(glass->Owner().LocalScale(), glass->OriginalScale());
    EXPECT_EQ(bag->Owner().LocalScale(), bag->OriginalScale());
}

TEST_F(PickupHold, TwoGetOutsRaiseTheUpperBodyOnceAndLowerItWhenBothAreOver) {
    AnimatorModule& animator = *actor->GetModule<AnimatorModule>();
    // The waits below are shares of this length. The glass starts at 0 and the bag at 0.25; the
    // checks come at 0.75, at 1.15, when the glass is done and the bag is at 0.9, and at 1.55,
    // when both are over.
    const float length = animator.GetStateDuration(ActorAnimatorFields::States::GET_OUT, 0.2f, 1);
    ASSERT_GT(length, 0.3f);
    const Ref<PickupPoolingItem> glass = Take(right, "Bottle", true);
    RunSeconds(length * 0.25f);
    Take(left, "TrashBag", true);
    RunSeconds(length * 0.5f);
    EXPECT_EQ(glass->Owner().LocalScale(), glass->OriginalScale()) << "out of the pocket halfway";
    EXPECT_GT(animator.GetCurrentLayerWeight(1), 0.5f);
    RunSeconds(length * 0.4f);
    EXPECT_TRUE(hold->IsGetInActive()) << "the second is not over yet";
    RunSeconds(length * 0.4f);
    EXPECT_FALSE(hold->IsGetInActive());
    EXPECT_TRUE(test::Near(glass->Owner().LocalPosition(), Vector::Zero, 1e-4f));
    // The upper body's layer fades out after the last get-out, so it gets time to reach almost
    // nothing.
    RunSeconds(2);
    EXPECT_LT(animator.GetCurrentLayerWeight(1), 0.05f);
    EXPECT_TRUE(test::Near(glass->Owner().LocalPosition(), Vector::Zero, 1e-4f)) << "asleep in the hand, it stays";
}

TEST_F(PickupHold, AJointedItemIsLimpInTheHandAndGoesBackWithoutItsIgnoredLayers) {
    const Ref<PickupPoolingItem> bag = Take(left, "TrashBag");
    // The joints are switched off for as long as the guest holds the bag.
    EXPECT_FALSE(bag->GetComponent<ArticulationBody>()->IsEnabled());
    const Ref<Collider> collider = bag->GetPickup()->Colliders().front();
    // For the jointed bag the ignored layers are read from the collider, where the glass tests
    // read them from the root body.
    EXPECT_FALSE(collider->ExcludeLayers().IsEmpty());
    hold->HidePickup(*left);
    RunSeconds(0.3f);
    EXPECT_FALSE(bag->Owner().IsActive());
    EXPECT_TRUE(collider->ExcludeLayers().IsEmpty());
}

TEST_F(PickupHold, AGuestShownAsItsStandInHoldsThingsWithoutColliders) {
    // Turned on before the glass is taken, so the item has to adopt the guest's present form as it
    // enters the hand.
    actor->GetModule<ImposterModule>()->ActivateImposter();
    const Ref<PickupPoolingItem> glass = Take(right);
    const Ref<Collider> collider = glass->GetPickup()->Colliders().front();
    EXPECT_FALSE(collider->IsEnabled());
    actor->GetModule<ImposterModule>()->DeactivateImposter();
    // The glass stays in the hand throughout; showing the full body again is what brings its
    // collider back.
    EXPECT_TRUE(collider->IsEnabled());
}

}  // namespace
}  // namespace fernwick
