/*
 * Brings guests to a sofa seat and on into a seated drinking or smoking state, and checks what the
 * right hand holds on the way. The activity list of a sitter starts with sitting down, so the
 * seated state begins after the walk and the sit, and the tests wait for states and clips with a
 * time limit instead of counting on fixed moments. One guest that never sits is pushed on by hand
 * to show that the seated states are passed over.
 */
#include "../GuestsTest.h"
#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/holding/PickupHoldModule.h"
#include "game/grab/pickups/Pickup.h"
#include "game/grab/pool/PickupPoolingItem.h"
#include "game/guests/seats/ActorDrinkerSitState.h"

namespace fernwick {
namespace {

using States = ActorAnimatorFields::States;

/// A sofa seat, and glasses and mouthpieces in the pool, for guests who drink or smoke once seated.
class SeatedDrinkingTest : public GuestsTest {
protected:
    // The pool makes its items from these templates, and a state asks for one by item type: Glass
    // must match drinkType below, and HookahTube must match hookahPoolType. The seat is turned by
    // 180 degrees, so its End at local z = -0.45 lies at z = +0.45 in the world.
    SeatedDrinkingTest()
        : GuestsTest(R"({"typePointsPack": [{"pointType": "SofaSit", "points": ["Seat"]}]})",
                     R"({"Seat": {"position": [2, 0, 0], "rotation": [0, 180, 0],
                         "components": {"SitPoint": {"sitEndPoint": "End"}}, "children": {"End": {"position": [0, 0, -0.45]}}}})",
                     R"({"templates": [
                         {"layer": "Pickups", "components": {"RigidBody": {"mass": 0.3}, "Pickup": {},
                          "CylinderCollider": {"radius": 0.03, "height": 0.12}, "PickupPoolingItem": {"itemType": "Glass"}}},
                         {"layer": "Pickups", "components": {"RigidBody": {"mass": 0.1}, "Pickup": {},
                          "CylinderCollider": {"radius": 0.01, "height": 0.1}, "PickupPoolingItem": {"itemType": "HookahTube"}}}]})") {
    }

    // Takes both arguments as JSON text. The limits go in twice, for drinking and for smoking, and
    // equal ends such as [4, 4] leave nothing to chance. Doubled braces are how fmt writes a
    // single one, so a brace added here has to be doubled too.
    Actor& NewSitter(std::string_view activities, std::string_view limits) {
        return NewClubber({2, 0, 2}, fmt::format(R"({{"activityStates": {}}})", activities),
                          fmt::format(R"({{
            "Sit": {{"components": {{"ActorSitdownToSofaSideState": {{}}}}}},
            "Drink": {{"components": {{"ActorDrinkerSitState": {{"drinkPoint": "../../Body/**/RightHold",
                "drinkType": "Glass", "animationDurationLimits": {}}}}}}},
            "Hookah": {{"components": {{"ActorHookahSofaIdleState": {{"hookahPoint": "../../Body/**/RightHold",
                "hookahPoolType": "HookahTube", "animationDurationLimits": {}}}}}}},
            "Seated": {{"components": {{"IdleSittingState": {{}}}}}},
            "Stand": {{"components": {{"IdleStandingState": {{"idleDurationLimits": [30, 30]}}}}}},
            "Home": {{"components": {{"ReturnToFirstState": {{}}}}}}}})",
                                      limits, limits));
    }

    // Null when the hand is empty. The guest must have a hold module and a RightHold under its
    // body, as neither is checked here.
    static Ref<PickupPoolingItem> InHand(Actor& guest) {
        return guest.GetModule<PickupHoldModule>()->ItemAt(*guest.Owner().Find("Body/**/RightHold"));
    }
    static bool Plays(Actor& guest, int state) { return guest.GetModule<AnimatorModule>()->IsState(state); }
};

TEST_F(SeatedDrinkingTest, ASeatedGuestSipsFromAStillGlassUntilItsTimeIsUpThenPutsItAwayAndGoesOn) {
    Actor& guest = NewSitter(R"(["SitdownSideToSofa", "IdleDrinkerSit", "IdleSitting"])", "[4, 4]");
    // The 20 s cover the walk from z = 2 and the sitting down. The glass is looked for as soon as
    // the state is seen, with no time allowed for fetching it.
    ASSERT_TRUE(RunUntil([&] { return StateOf(guest) == int(ActorStates::IdleDrinkerSit); }, 20));
    const Ref<PickupPoolingItem> glass = InHand(guest);
    ASSERT_TRUE(glass);
    // Each idle between sips lasts a draw of half to three times its clip, so the evening decides when the first sip
    // comes and whether the time runs out after one sip or two.
    const AnimatorModule& animator = *guest.GetModule<AnimatorModule>();
    // The upper end of the draw, so a first sip that takes longer than this is a failure. An idle
    // clip of 2 s would allow 6 s.
    const float longestIdle = 3 * animator.GetStateDuration(States::SIT_DRINKER_IDLE, 0.2f);
    const float sip = animator.GetStateDuration(States::SIT_DRINKER_DRINK, 0.2f);
    RunSeconds(0.5f);
    EXPECT_TRUE(glass->GetPickup()->RigidbodyRoot()->IsKinematic()) << "held still in the hand";
    EXPECT_TRUE(RunUntil([&] { return Plays(guest, States::SIT_DRINKER_DRINK); }, longestIdle)) << "a sip";
    // Waits for any other state, so that the check after it tells where the guest went. The limit
    // has room for one more full idle, two sips and half a second.
    ASSERT_TRUE(
        RunUntil([&] { return StateOf(guest) != int(ActorStates::IdleDrinkerSit); }, longestIdle + 2 * sip + 0.5f));
    EXPECT_EQ(StateOf(guest), int(ActorStates::IdleSitting));
    // Putting the glass away may take a moment after the state has changed. The reference taken
    // earlier still reaches the glass once the hand is empty.
    RunSeconds(0.3f);
    EXPECT_FALSE(InHand(guest));
    EXPECT_FALSE(glass->Owner().IsActive()) << "back in the pool";
}

TEST_F(SeatedDrinkingTest, WithNoTimeToDrinkOrSmokeTheGuestTakesItsThingAndGoesOnAndAStandingOneNeverStarts) {
    // With a duration of zero the state must still end by itself and give the glass back, not hold
    // the guest up.
    Actor& drinker = NewSitter(R"(["SitdownSideToSofa", "IdleDrinkerSit", "IdleSitting"])", "[0, 0]");
    ASSERT_TRUE(RunUntil([&] { return StateOf(drinker) == int(ActorStates::IdleSitting); }, 20));
    RunSeconds(0.3f);
    EXPECT_FALSE(InHand(drinker)) << "taken and put away again";

    Actor& standing = NewClubber(
        {-3, 0, 0}, R"({"activityStates": ["IdleStanding", "IdleDrinkerSit", "IdleHookahSitSofa", "IdleSitting"]})",
        R"({"Drink": {"components": {"ActorDrinkerSitState": {"drinkPoint": "../../Body/**/RightHold",
                                        "drinkType": "Glass"}}},
                                    "Hookah": {"components": {"ActorHookahSofaIdleState": {"hookahPoint": "../../Body/**/RightHold",
                                        "hookahPoolType": "HookahTube"}}},
                                    "Seated": {"components": {"IdleSittingState": {}}},
                                    "Stand": {"components": {"IdleStandingState": {"idleDurationLimits": [30, 30]}}}})");
    // One call has to pass over both seated states, since they stand between IdleStanding and
    // IdleSitting in the list and this guest has not sat down.
    Machine(standing).NextActicityState();
    EXPECT_EQ(StateOf(standing), int(ActorStates::IdleSitting)) << "neither seated state, standing";
}

TEST_F(SeatedDrinkingTest, ASeatedSmokerHoldsAMouthpieceDrawsOnItAndGoesOnWhenItsTimeIsUp) {
    Actor& guest = NewSitter(R"(["SitdownSideToSofa", "IdleHookahSitSofa", "IdleSitting"])", "[10, 10]");
    ASSERT_TRUE(RunUntil([&] { return StateOf(guest) == int(ActorStates::IdleHookahSitSofa); }, 20));
    ASSERT_TRUE(InHand(guest));
    // The waits follow one another: up to 13 s for the first draw, then up to 16 s more for the
    // end, against a set time of 10 s.
    EXPECT_TRUE(RunUntil([&] { return Plays(guest, States::TABLE_SIT_CALIAN_BLOW); }, 13)) << "draws on it";
    ASSERT_TRUE(RunUntil([&] { return StateOf(guest) == int(ActorStates::IdleSitting); }, 16));
    RunSeconds(0.3f);
    EXPECT_FALSE(InHand(guest));
}

}  // namespace
}  // namespace fernwick
