/*
 * Puts guests into brief states by hand and checks what they hold, how long they take and what
 * follows. The guests have IdleStanding as their one listed activity, with an idle of 60 s, so
 * standing again marks the end of the brief state. Durations are read from the scene clock and
 * compared with the lengths of the clips.
 */
#include "../GuestsTest.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Time.h"
#include "game/actors/framework/ActorBase.h"
#include "game/actors/holding/PickupHoldModule.h"
#include "game/grab/pool/PickupPoolingItem.h"

namespace fernwick {
namespace {

/// Guests with a spot to stand on, and money and bottles in the pool.
class ShortStatesTest : public GuestsTest {
protected:
    ShortStatesTest()
        : GuestsTest(R"({"observePoints": ["Spot"]})", R"({"Spot": {"position": [0, 0, 2]}})",
                     R"({"templates": [
                         {"components": {"RigidBody": {"mass": 0.15}, "BoxCollider": {"size": [0.15, 0.02, 0.07]},
                                         "Pickup": {}, "PickupPoolingItem": {"itemType": "MoneyPack"}}},
                         {"components": {"RigidBody": {"mass": 0.45}, "CylinderCollider": {"radius": 0.03, "height": 0.2},
                                         "Pickup": {}, "PickupPoolingItem": {"itemType": "Bottle"}}}]})") {}

    /// A guest who stands about for a long time, and has this short state too.
    Actor& GuestWith(std::string_view state, std::string_view settings = "{}") {
        // The state argument is the type name of the component, not the name in ActorStates, and
        // settings is its JSON. The guest starts at the place of Spot but does not hold that
        // point.
        return NewClubber(
            {0, 0, 2}, R"({"activityStates": ["IdleStanding"]})",
            fmt::format(R"({{"Stand": {{"components": {{"IdleStandingState": {{"idleDurationLimits": [60, 60]}}}}}},
                              "Short": {{"components": {{"{}": {}}}}}}})",
                        state, settings));
    }
    /// Seconds from entering the state until the guest is back to standing.
    float RunState(Actor& guest, ActorStates state) {
        // The change takes effect at once, so the wait below cannot end on the standing from
        // before. If the guest does not come back, the expectation fails and about 15 is returned.
        Machine(guest).ChangeState(state);
        const float start = Time::Now();
        EXPECT_TRUE(RunUntil([&] { return StateOf(guest) == int(ActorStates::IdleStanding); }, 15));
        return Time::Now() - start;
    }
    Ref<SceneObject> Spot() const { return worldPoints->ObservePoints().front(); }
};

TEST_F(ShortStatesTest, MoneyAndABottleAreHeldOnTheSpotForTheirClipsAndPutAway) {
    struct Case {
        // The value given to the state machine; type names the component that provides this state.
        ActorStates state;
        std::string_view type, settings;
        float seconds;  ///< The clips' lengths less their fades, and a second with the bottle before the swig.
    };
    for (const Case& c : {Case{ActorStates::CalculateMoney, "ActorCalculateMoneyState",
                               R"({"moneyPackSpot": "../../Body/**/RightHold", "holdType": "MoneyPack"})", 3.2f},
                          Case{ActorStates::Drink, "ActorDrinkState",
                               R"({"bottlePoint": "../../Body/**/RightHold", "bottlePoolType": "Bottle"})", 4.4f}}) {
        Actor& guest = GuestWith(c.type, c.settings);
        // Taking and releasing leaves the point free but remembered as the last one of this guest.
        // The state is then expected to take it back by itself.
        ASSERT_TRUE(worldPoints->TakePoint(guest, Spot()));
        worldPoints->ReleasePoint(guest);
        auto& hands = *guest.GetModule<PickupHoldModule>();
        const Ref<SceneObject> hand = guest.Owner().Find("Body/**/RightHold");
        Machine(guest).ChangeState(c.state);
        const float start = Time::Now();
        // Half a second is well inside both cases, 3.2 s and 4.4 s, so the item has to be in the
        // hand by now.
        RunSeconds(0.5f);
        const Ref<PickupPoolingItem> item = hands.ItemAt(*hand);
        ASSERT_TRUE(item) << int(c.state);
        EXPECT_TRUE(item->GetComponent<RigidBody>()->IsKinematic());
        EXPECT_EQ(worldPoints->HeldPoint(guest), Spot()) << "the spot it stood on is its own again";
        ASSERT_TRUE(RunUntil([&] { return StateOf(guest) == int(ActorStates::IdleStanding); }, 10));
        EXPECT_NEAR(Time::Now() - start, c.seconds, 0.2f);
        // The hand empties within 0.3 s of the end of the state. The item is kept in its own
        // reference so that it can still be looked at afterwards.
        RunSeconds(0.3f);
        EXPECT_FALSE(hands.ItemAt(*hand)) << "put away";
        EXPECT_FALSE(item->Owner().IsActive()) << "and back in the pool";
        // The next case uses the same Spot and the same place to stand, so this guest gives the
        // point back and is removed first.
        worldPoints->ReleasePoint(guest);
        guest.Owner().Destroy();
        RunFrames();
    }
}

TEST_F(ShortStatesTest, HappinessRubsItsHandsUnlessTheFlagAsksForATwerkOnce) {
    Actor& guest = GuestWith("ActorHappinnessState");
    ActorBase& base = *guest.GetModule<ActorBase>();
    // Two seconds at rest, then the hands for 2.8 s or the twerk for 4.8 s.
    EXPECT_NEAR(RunState(guest, ActorStates::Happiness), 4.8f, 0.2f);
    // The flag turns the next run from 2 + 2.8 = 4.8 s into 2 + 4.8 = 6.8 s. The state clears it,
    // so the third run is short again without a reset here.
    base.SetTemp(ActorTempValues::Happiness, true);
    EXPECT_NEAR(RunState(guest, ActorStates::Happiness), 6.8f, 0.2f);
    EXPECT_FALSE(base.GetTemp<bool>(ActorTempValues::Happiness));
    EXPECT_NEAR(RunState(guest, ActorStates::Happiness), 4.8f, 0.2f) << "once only";
    EXPECT_FALSE(worldPoints->HeldPoint(guest)) << "it never stood on a point, so it took none";
}

TEST_F(ShortStatesTest, ReachingTheWatchingPlaceLeadsToVomitingAFrameLater) {
    Actor& guest = GuestWith("ActorAfterObservePointReachedState");
    Machine(guest).ChangeState(ActorStates::ActorAfterObservePointReachedState);
    EXPECT_EQ(StateOf(guest), int(ActorStates::ActorAfterObservePointReachedState));
    // This guest cannot throw up.
    const test::ExpectedError missing("StateMachine There is no such stateID: 100");
    RunFrames(2);
    // The next state has no component on this guest, so the machine ends up in no state at all,
    // which reads as -1.
    EXPECT_EQ(StateOf(guest), -1);
}

}  // namespace
}  // namespace fernwick
