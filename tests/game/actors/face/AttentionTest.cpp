/*
 * Tests how an actor picks what to look at. Targets are placed around a head at 1.5 m, and the
 * attention module chooses by distance divided by weight whenever its timer has run out, then
 * hands the choice to the head IK. Locks, forced looks, extra candidates and the player-only
 * setting each change who may win or how long a choice lasts. Most tests therefore set the timer
 * first and run a frame before they read the target.
 */
#include "game/actors/face/FaceTest.h"
#include "game/actors/face/attention/AttentionModule.h"
#include "game/actors/face/eyes/EyesModule.h"
#include "game/actors/ik/HeadIKModule.h"

namespace fernwick {
namespace {

/// An actor whose head, at 1.5 m, chooses among players and other actors. Its own head is an actor too.
class AttentionTest : public FaceTest {
protected:
    AttentionTest() {
        Actor& actor = NewFace(R"("Animator": {}, "AnimatorModule": {"animator": "."}, "FaceBlendshapesModule": {},
                                  "EyesModule": {}, "HeadIKModule": {},
                                  "AttentionModule": {"mainEyeTargeTypes": ["Player", "Actors"]})");
        attention = actor.GetModule<AttentionModule>();
        headIK = actor.GetModule<HeadIKModule>();
    }

    static Ref<EyeTarget> Place(std::string_view type, Vec3 position, float weight = 1) {
        // Positions are in the world, and the tests keep y at 1.5, level with the head, so that
        // distances can be read straight from z.
        return Spawn(fmt::format(R"({{"position": [{}, {}, {}],
                                      "components": {{"EyeTarget": {{"eyeTargetType": "{}", "weight": {}}}}}}})",
                                 position.x, position.y, position.z, type, weight))
            .GetComponent<EyeTarget>();
    }
    /// Lets the present choice run out and the next tick choose.
    void Choose() {
        // A timer of 0 does not choose by itself; the frame after it does.
        attention->UpdateAttentionParams(0);
        RunFrames(1);
    }

    Ref<AttentionModule> attention;
    Ref<HeadIKModule> headIK;
};

TEST_F(AttentionTest, TheNearestByWeightWinsAndTheFirstOfEquals) {
    const Ref<EyeTarget> near = Place("Player", {0, 1.5f, 3});
    const Ref<EyeTarget> heavy = Place("Actors", {0, 1.5f, 4}, 2);
    Choose();
    EXPECT_EQ(attention->CurrentTarget(), heavy);  // 4 / 2 beats 3 / 1
    EXPECT_EQ(headIK->Target(), &heavy->Owner());
    EXPECT_GE(attention->AttentionTimer(), 0.9f);
    EXPECT_LE(attention->AttentionTimer(), 5);

    heavy->Owner().SetActive(false);
    // Behind the actor but just as far as the player, 3 m at weight 1: direction does not count,
    // only the order among equals.
    const Ref<EyeTarget> twin = Place("Actors", {0, 1.5f, -3});
    Choose();
    EXPECT_EQ(attention->CurrentTarget(), near);  // the player came first
    twin->Owner().Destroy();
}

TEST_F(AttentionTest, ItNeverChoosesItsOwnHeadNorKindsItIsNotSetFor) {
    // Nearer than anything else, yet of a kind outside the module's list. With the actor's own
    // head barred too, no candidate is left.
    Place("Pickup", {0, 1.5f, 0.5f});
    Choose();
    EXPECT_EQ(attention->CurrentTarget(), nullptr);
    EXPECT_EQ(headIK->Target(), nullptr);
}

TEST_F(AttentionTest, ALockRefusesOthersUntilItIsLifted) {
    const Ref<EyeTarget> a = Place("Player", {0, 1.5f, 9});
    const Ref<EyeTarget> b = Place("Player", {0, 1.5f, 1});
    attention->UnlockTarget();  // no lock: the timer is left alone
    attention->UpdateAttentionParams(2);
    attention->UnlockTarget();
    EXPECT_EQ(attention->AttentionTimer(), 2);

    attention->LockTarget(a);
    attention->SetTarget(b);
    // At 1 m against 9, b would win any free choice, so a can only remain through the lock.
    // Setting the timer to 0 does not end it either.
    Choose();
    EXPECT_EQ(attention->CurrentTarget(), a);
    // Switching the module off and on must keep both the locked target and the Locked timer.
    attention->SetEnabled(false);
    attention->SetEnabled(true);
    EXPECT_EQ(attention->CurrentTarget(), a);
    EXPECT_EQ(attention->AttentionTimer(), AttentionModule::Locked);

    attention->UnlockTarget();
    RunFrames(2);
    EXPECT_EQ(attention->CurrentTarget(), b);
}

TEST_F(AttentionTest, ForceLookAtHoldsTheTargetForAWhile) {
    Place("Player", {0, 1.5f, 1});
    const Ref<EyeTarget> far = Place("Actors", {0, 1.5f, 8});
    attention->ForceLookAt(far);
    EXPECT_EQ(attention->CurrentTarget(), far);
    EXPECT_GE(attention->AttentionTimer(), 1);
    EXPECT_LE(attention->AttentionTimer(), 5);
    // A second call on the same target replaces the remaining time: 0.3 s is within the new 0.5 s,
    // and 0.6 s is past it, when the player at 1 m wins.
    attention->ForceLookAt(far, 0.5f);
    RunSeconds(0.3f);
    EXPECT_EQ(attention->CurrentTarget(), far);
    RunSeconds(0.3f);
    EXPECT_NE(attention->CurrentTarget(), far);
}

TEST_F(AttentionTest, ExtraCandidatesCompeteUnlessOnlyThePlayerCounts) {
    const Ref<EyeTarget> player = Place("Player", {0, 1.5f, 5});
    const Ref<EyeTarget> extra = Place("Bugs", {0, 1.5f, 1});
    const Ref<EyeTarget> hidden = Place("Bugs", {0, 1.5f, 0.5f});
    hidden->Owner().SetActive(false);
    const Object influencer;
    // The list belongs to the influencer and is returned by reference, so it can be assigned
    // whole. Bugs are not among the module's own kinds and compete only through it; the hidden one
    // is nearest at 0.5 m but inactive.
    attention->GetAdditionalTargets(influencer) = {hidden, extra};
    attention->AddAdditionalTargets(influencer, extra);  // once only
    EXPECT_EQ(attention->GetAdditionalTargets(influencer).size(), 2u);
    Choose();
    EXPECT_EQ(attention->CurrentTarget(), extra);

    attention->SetOnlyPlayer(true);
    // The setting ends the present choice itself, so a single frame is enough and Choose is not
    // needed.
    EXPECT_LT(attention->AttentionTimer(), 0);
    RunFrames(1);
    EXPECT_EQ(attention->CurrentTarget(), player);

    attention->SetOnlyPlayer(false);
    attention->RemoveAdditionalTargets(influencer, extra);
    // Only the hidden candidate is still listed, and it cannot win, so the player stays.
    Choose();
    EXPECT_EQ(attention->CurrentTarget(), player);
}

TEST_F(AttentionTest, ATargetThatGoesAwayIsDroppedAtOnce) {
    const Ref<EyeTarget> a = Place("Player", {0, 1.5f, 2});
    const Ref<EyeTarget> b = Place("Player", {0, 1.5f, 6});
    // A hold of 100 s cannot run out in two frames; only the loss of the target explains the
    // change.
    attention->ForceLookAt(a, 100);
    a->Owner().SetActive(false);
    RunFrames(2);
    EXPECT_EQ(attention->CurrentTarget(), b);
}

TEST_F(AttentionTest, TheNearestOfAKindIsFoundAndLookedAt) {
    const Ref<EyeTarget> actor = Place("Actors", {0, 1.5f, 2});
    Place("Actors", {0, 1.5f, 6});
    const TypeMask<EyeTargetType> actors{EyeTargetType::Actors};
    Ref<EyeTarget> found;
    ASSERT_TRUE(attention->GetCurrentTargetOrNearestByType(actors, found, false));
    EXPECT_EQ(found, actor);  // not its own head
    // Finding a target does not turn the attention to it.
    EXPECT_FALSE(attention->IsLookingAtType(actors));
    attention->ForceLookAt(actor, 100);
    EXPECT_TRUE(attention->IsLookingAtType(actors));
    const TypeMask<EyeTargetType> bugs{EyeTargetType::Bugs};
    EXPECT_FALSE(attention->GetCurrentTargetOrNearestByType(bugs, found));
    // It held the actor from the search above, so a search without a match clears it.
    EXPECT_EQ(found, nullptr);

    std::vector<Ref<EyeTarget>> list{Place("Player", {0, 1.5f, 9}), actor, Place("Player", {0, 1.5f, 4}, 4)};
    // Sorted by distance over weight: 4 / 4 = 1, then 2 / 1 = 2, then 9 / 1 = 9. Plain distance
    // would put the actor first.
    AttentionModule::SortByDistance(list, {0, 1.5f, 0});
    EXPECT_EQ(list[1], actor);
    EXPECT_EQ(list[0]->Weight(), 4);
}

}  // namespace
}  // namespace fernwick
