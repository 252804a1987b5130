/*
 * Checks that guests get through timed and travelling activities and move on when one ends or
 * cannot be carried out. A dancer must reserve its spot, walk there, dance and keep the spot,
 * while a second guest plays out its gestures and later meets an activity with nowhere to go. The
 * tests read the current state and the world's record of taken points after stepping time.
 */
#include "../GuestsTest.h"
#include "engine/scene/Time.h"

namespace fernwick {
namespace {

class IdleStatesTest : public GuestsTest {
protected:
    IdleStatesTest()
        : GuestsTest(R"({"typePointsPack": [{"pointType": "DanceSpot", "points": ["Spot"]}]})",
                     R"({"Spot": {"position": [2, 0, 0]}})") {}
};

TEST_F(IdleStatesTest, ADancerWalksToADanceSpotDancesItsTimeThereAndGoesOn) {
    Actor& guest = NewClubber({-2, 0, 0}, R"({"activityStates": ["GoToTypePoint", "IdleDance", "IdleStanding"]})",
                              R"({"Go": {"components": {"ActorGoToTypePointState": {"pointType": "DanceSpot"}}},
            "Dance": {"components": {"IdleDanceState": {"danceDurationLimits": [3, 3]}}},
            "Stand": {"components": {"IdleStandingState": {"idleDurationLimits": [30, 30]}}}})");
    const Ref<SceneObject> spot = worldPoints->FindTypePoints(WorldPointType::DanceSpot).front();
    // The spot is already taken while the dancer is still 4 m away, so another guest could not
    // choose it in the meantime.
    EXPECT_TRUE(worldPoints->IsPointBussy(spot.Get()));
    ASSERT_TRUE(RunUntil([&] { return StateOf(guest) == int(ActorStates::IdleDance); }, 20));
    const float started = Time::Now();
    EXPECT_LT(Length(Flat(BodyOf(guest) - spot->Position())), 0.1f);
    // Given back on arrival, and taken again by the dance.
    EXPECT_TRUE(worldPoints->IsPointBussy(spot.Get()));
    ASSERT_TRUE(RunUntil([&] { return StateOf(guest) != int(ActorStates::IdleDance); }, 5));
    // Equal limits of [3, 3] take the chance out of the dance's length, so it can be timed to a
    // tenth of a second.
    EXPECT_NEAR(Time::Now() - started, 3, 0.1f);
    // Standing where it danced, it keeps the spot as its post.
    EXPECT_EQ(StateOf(guest), int(ActorStates::IdleStanding));
    EXPECT_EQ(worldPoints->HeldPoint(guest), spot);
}

TEST_F(IdleStatesTest, AskingForMoreEndsWithTheGestureAndAMissingNextStateDoesNotStrandTheGuest) {
    Actor& guest = NewClubber({0, 0, 0}, R"({"activityStates": ["IdleTalk", "GoToInteractPoint"]})",
                              R"({"Talk": {"components": {"IdleTalkingState": {}}},
            "More": {"components": {"ActorGiveMeMoreState": {}}},
            "Interact": {"components": {"ActorGoToInteractivePointState": {"useStepByStep": true}}}})");
    Machine(guest).ChangeState(ActorStates::GiveMeMore);
    // The two gestures last 1 s and 3 s.
    RunSeconds(3.5f);
    // The gestures add up to 4 s, so at 3.5 s the state must still hold, and the wait of 1 s below
    // reaches to 4.5 s. Ending after the first gesture alone would fail here.
    EXPECT_EQ(StateOf(guest), int(ActorStates::GiveMeMore));
    ASSERT_TRUE(RunUntil([&] { return StateOf(guest) == int(ActorStates::IdleTalk); }, 1));

    // With no way out to head for, the guest goes on with its activities.
    Machine(guest).NextActicityState();
    // Asserted before the wait, because the guest was in IdleTalk a moment ago: without proof that
    // it left, the wait could succeed on a guest that never moved on. GoToInteractPoint is last in
    // the list, so going on from it leads round to the first activity.
    ASSERT_EQ(StateOf(guest), int(ActorStates::GoToInteractPoint));
    ASSERT_TRUE(RunUntil([&] { return StateOf(guest) == int(ActorStates::IdleTalk); }, 1));
}

}  // namespace
}  // namespace fernwick
