/*
 * Runs the real fight state against a target that stands still, and checks the approach, the
 * damage, and the two ways a fight ends by itself: too long without being hit, or no path to the
 * target. The target plays the player's part for the fight creator. The tests run simulated time
 * until something changes and then read the guest's state and the target's health.
 */
#include "../GuestsTest.h"
#include "game/actors/body/health/FightTarget.h"
#include "game/actors/body/health/HealthContainer.h"
#include "game/actors/references/BodyReferencesModule.h"
#include "game/actors/references/RagdollHitReciever.h"
#include "game/guests/fights/ActorFightState.h"
#include "game/guests/fights/FightCreator.h"

namespace fernwick {
namespace {

class FightStateTest : public GuestsTest {
protected:
    FightStateTest() {
        Spawn(R"({"components": {"FightsTestServicesInstaller": {}}})");
        Spawn(
            R"({"name": "Actors", "components": {"ActorsContainer": {}, "ActorsContainerInstaller": {"actorsContainer": "."}}})");
        // Somebody who stands still and takes it, 3 m ahead.
        SceneObject& fights = Spawn(R"({"components": {"FightCreator": {"playerFightTarget": "Dummy:FightTarget"},
            "FightCreatorInstaller": {"fightCreator": "."}},
          "children": {"Dummy": {"position": [0, 0, 3], "components": {
            "FightTarget": {"head": "Head", "body": "."}, "HealthContainer": {"fightTarget": ".:FightTarget"}},
            "children": {"Head": {"position": [0, 1.6, 0]}}}}})");
        creator = fights.GetComponent<FightCreator>();
        health = fights.Find("Dummy")->GetComponent<HealthContainer>();
        head = fights.Find("Dummy/Head");
        RunFrames();
    }

    // Height is left out, since the target's head is at 1.6 m and would otherwise add to the
    // distance.
    float FlatDistance(Actor& guest) const { return Length(Flat(BodyOf(guest) - head->Position())); }
    // Reports a light hit to the receiver, enough to tell the guest that it is under attack while
    // costing it next to nothing.
    static void HitOn(Actor& guest) {
        guest.GetModule<BodyReferencesModule>()->BodyHitReciever()->OnHit(HitParam{.damage = 1});
    }

    Ref<HealthContainer> health;
    Ref<SceneObject> head;
    Ref<FightCreator> creator;
};

TEST_F(FightStateTest, ClosesInHitsForTenAndGivesUpTenSecondsAfterTheLastBlowOnIt) {
    Actor& guest = NewGuestOf("punk");
    RunFrames(2);
    creator->FightWithPlayer(guest);
    EXPECT_EQ(StateOf(guest), int(ActorStates::ActorFight));
    // Stops as soon as the health falls, so the next check sees a single blow: 100 - 10 = 90.
    ASSERT_TRUE(RunUntil([&] { return health->CurrentHealth() < 100; }, 15));
    EXPECT_NEAR(health->CurrentHealth(), 90, 0.1f);
    EXPECT_NEAR(FlatDistance(guest), 0.8f, 0.25f);

    // Blows on the attacker keep it at it.
    for (int i = 0; i < 4; ++i) {
        // Four rounds of 4 seconds make 16, longer than the ten after which the guest gives up. It
        // stays only because each hit starts the wait again.
        HitOn(guest);
        RunSeconds(4);
        ASSERT_EQ(StateOf(guest), int(ActorStates::ActorFight)) << i;
    }
    // At ten a blow, less than 60 means that at least five have landed, so the guest was fighting
    // and not just standing in the state.
    EXPECT_LT(health->CurrentHealth(), 60);
    HitOn(guest);
    float seconds = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            // Adds one frame's length each time the condition is asked, so the sum is the time
            // since the last hit as long as it is asked once a frame at 60 frames a second.
            seconds += 1 / 60.0f;
            return StateOf(guest) != int(ActorStates::ActorFight);
        },
        15));
    EXPECT_GT(seconds, 9.5f);
    EXPECT_LT(seconds, 12.5f);
    EXPECT_EQ(StateOf(guest), int(ActorStates::Idle));
    // The target's mark has to be taken off when the fight ends, or others who look at it would
    // still think it under attack.
    EXPECT_FALSE(creator->PlayerFightTarget()->IsFighting());
}

TEST_F(FightStateTest, AGuestWithNothingToThrowGoesBackWhenNoPathLeadsToItsTarget) {
    // An empty list of object types leaves the guest nothing to throw, so it cannot fight from
    // afar in place of walking up.
    Actor& guest = NewGuestOf("punk", R"("children": {"States": {"children": {"Throw": {"components": {
        "ActorThrowObjectState": {"objectTypes": []}}}}}})");
    RunFrames(2);
    // Off the floor, where no walk can get.
    head->Parent()->SetPosition({0, 0, 30});
    creator->FightWithPlayer(guest);
    // The limit of 5 seconds is well below the ten of giving up, so the guest can only have left
    // for want of a path.
    ASSERT_TRUE(RunUntil([&] { return StateOf(guest) != int(ActorStates::ActorFight); }, 5));
    EXPECT_EQ(StateOf(guest), int(ActorStates::Idle));
    EXPECT_EQ(health->CurrentHealth(), 100);
}

}  // namespace
}  // namespace fernwick
