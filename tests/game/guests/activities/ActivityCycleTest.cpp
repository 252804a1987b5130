/*
 * Runs guests through their lists of activities and checks which state comes next. A guest starts
 * at the first entry, and each activity that ends hands over to the next, passing over those
 * without a chance or a free point. World points are shared between guests, so one guest's walk
 * can change another's course. The last test covers the choice of character and gaits.
 */
#include "../GuestsTest.h"
#include "game/guests/activities/ActorKorral.h"
#include "game/guests/activities/ActorPersonality.h"
#include "game/guests/idle/IdleStateBase.h"
#include "support/Near.h"

namespace fernwick {
namespace {

class ActivityCycleTest : public GuestsTest {
protected:
    // There is a single observe point, so one walking guest is enough to leave none free.
    ActivityCycleTest()
        : GuestsTest(R"({"observePoints": ["Spot"]})", R"({"Spot": {"position": [3, 0, 2], "rotation": [0, 90, 0]}})") {
    }
};

// A short stand, a walk to the only observe point, a stand there, and round again.
constexpr std::string_view StandAndWalk = R"({
    "Stand": {"components": {"IdleStandingState": {"idleDurationLimits": [0.5, 0.5]}}},
    "Walk": {"components": {"ActorGoToObservePointState": {}}}})";

TEST_F(ActivityCycleTest, StartsAtTheFirstActivityWhichIsItsIdleAndCyclesThroughTheList) {
    Actor& guest = NewClubber({-3, 0, 0}, R"({"activityStates": ["IdleStanding", "GoToObservePoint"]})", StandAndWalk);
    StateMachineModule& machine = Machine(guest);
    EXPECT_EQ(StateOf(guest), int(ActorStates::IdleStanding));
    EXPECT_EQ(machine.IdleState(), machine.GetStateById(int(ActorStates::IdleStanding)));
    EXPECT_EQ(machine.ActiveStates().size(), 2u);
    EXPECT_TRUE(guest.GetTemp<bool>(ActorTempValues::CanReactToDamage));

    // The stand lasts exactly 0.5 s, so the walk must begin well inside this limit.
    ASSERT_TRUE(RunUntil([&] { return StateOf(guest) == int(ActorStates::GoToObservePoint); }, 5));
    const Ref<SceneObject> spot = worldPoints->ObservePoints().front();
    // The point is taken when the walk begins, not on arrival; otherwise two guests could set out
    // for the same one.
    EXPECT_TRUE(worldPoints->IsPointBussy(spot.Get()));
    ASSERT_TRUE(RunUntil([&] { return StateOf(guest) == int(ActorStates::IdleStanding); }, 20));
    EXPECT_LT(Length(Flat(BodyOf(guest) - spot->Position())), 0.1f);
    // It holds its post while it stands there, and gives it up when it moves on.
    EXPECT_TRUE(worldPoints->IsPointBussy(spot.Get()));
    // The list has two entries, so after index 1 the cycle wraps to 0.
    EXPECT_EQ(machine.ActivityStateIndex(), 0);
}

TEST_F(ActivityCycleTest, WithNoFreePointGoesOnToItsNextActivityAFrameLater) {
    // The order of creation matters: the first guest has the only point before the second one
    // looks for it.
    Actor& first = NewClubber({-3, 0, 0}, R"({"activityStates": ["GoToObservePoint", "IdleStanding"]})", StandAndWalk);
    ASSERT_EQ(StateOf(first), int(ActorStates::GoToObservePoint));
    Actor& second = NewClubber({-3, 0, 2}, R"({"activityStates": ["GoToObservePoint", "IdleStanding"]})", StandAndWalk);
    // Failing to find a point is no error: the second guest passes from entry 0 to entry 1 and
    // stands, while the first keeps walking.
    RunFrames(2);
    EXPECT_EQ(StateOf(second), int(ActorStates::IdleStanding));
    EXPECT_EQ(StateOf(first), int(ActorStates::GoToObservePoint));
}

TEST_F(ActivityCycleTest, ChancesThinOutActivitiesAndAnIdleFallsBackOnStanding) {
    Actor& guest = NewClubber({-3, 0, 0}, R"({"activityStates": ["GoToObservePoint", "IdleStanding", "IdleDance"],
        "stateChancesOverride": [{"State": "IdleStanding", "Chance": 0}]})",
                              R"({"Stand": {"components": {"IdleStandingState": {}}},
            "Dance": {"components": {"IdleDanceState": {"danceDurationLimits": [1, 1]}}},
            "Walk": {"components": {"ActorGoToObservePointState": {}}}})");
    StateMachineModule& machine = Machine(guest);
    // The first entry is no idle, so standing is.
    EXPECT_EQ(machine.IdleState(), machine.GetStateById(int(ActorStates::IdleStanding)));
    // The walk is about 6.3 m, from (-3, 0) to (3, 2). Standing is next in the list, but with a
    // chance of 0 it is skipped and the dance follows. A chance of 0 does not stop it from being
    // the idle state.
    ASSERT_TRUE(RunUntil([&] { return StateOf(guest) != int(ActorStates::GoToObservePoint); }, 20));
    EXPECT_EQ(StateOf(guest), int(ActorStates::IdleDance));
}

TEST_F(ActivityCycleTest, AnActivityThatTheGuestLacksIsAnError) {
    // The list names a dance, but the children supply only a stand and a walk. The missing
    // activity is reported and dropped, and the guest carries on with the one that remains.
    test::ExpectedError expected("has no state 112");
    Actor& guest = NewClubber({-3, 0, 0}, R"({"activityStates": ["IdleStanding", "IdleDance"]})", StandAndWalk);
    EXPECT_EQ(Machine(guest).ActiveStates().size(), 1u);
}

TEST_F(ActivityCycleTest, PersonalityKeepsItsCharacterUnlessDrawnAndAlwaysDrawsItsGaits) {
    // Lists with a single entry make a draw certain, so the results can be compared exactly. The
    // gaits are drawn even though isRandomized is not set here.
    Actor& fixed = NewGuestOf("punk", R"("components": {"ActorPersonality": {"actorCharacter": "Brave",
        "walkFrontTypes": ["Funny"], "runFrontTypes": ["PanicRun2"]}})");
    RunFrames();
    const Ref<ActorPersonality> personality = fixed.GetModule<ActorPersonality>();
    EXPECT_EQ(personality->ActorCharacter(), ActorCharacter::Brave);
    EXPECT_EQ(personality->WalkFrontType(), ActorWalkFrontType::Funny);
    EXPECT_EQ(personality->RunFrontType(), ActorRunFrontType::PanicRun2);

    // With isRandomized set, the drawn Neutral replaces the configured Brave.
    Actor& drawn = NewGuestOf("goth", R"("components": {"ActorPersonality": {"isRandomized": true,
        "actorCharacter": "Brave", "charactersToRandomize": ["Neutral"]}})");
    RunFrames();
    EXPECT_EQ(drawn.GetModule<ActorPersonality>()->ActorCharacter(), ActorCharacter::Neutral);
}

}  // namespace
}  // namespace fernwick
