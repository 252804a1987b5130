#include "../GuestsTest.h"
#include "engine/navigation/NavigationSurface.h"
#include "game/guests/idle/IdleStateBase.h"
#include "game/guests/talking/ActorConversationLogic.h"

namespace fernwick {
namespace {

class ReturnStatesTest : public GuestsTest {
protected:
    ReturnStatesTest() : GuestsTest(R"({"observePoints": ["Spot"]})", R"({"Spot": {"position": [3, 0, 2]}})") {}

    /// Talks at (-3, 0, 0) until sent elsewhere; its second activity is a stand. The guest brings its own way home.
    Actor& NewTalker(std::string_view returnSettings = "{}") {
        return NewClubber({-3, 0, 0}, R"({"activityStates": ["IdleTalk", "IdleStanding"]})",
                          fmt::format(R"({{"Talk": {{"components": {{"IdleTalkingState": {{}}}}}},
                "Stand": {{"components": {{"IdleStandingState": {{"idleDurationLimits": [30, 30]}}}}}},
                "Back": {{"components": {{"ReturnToFirstState": {}}}}}}})",
                                      returnSettings));
    }

    static void Displace(Actor& guest, Vec3 to) {
        Machine(guest).ChangeState(ActorStates::Walk);
        guest.MoveableTransform().SetPosition(to);
        RunFrames(2);
    }
};

TEST_F(ReturnStatesTest, WalksHomeAndStartsAgainFromTheFirstActivityOrTheNext) {
    for (const bool resetIndex : {true, false}) {
        Actor& guest = NewTalker(fmt::format(R"({{"resetIndex": {}}})", resetIndex));
        const Vec3 home = Machine(guest).IdleState().As<IdleStateBase>()->TargetPoint()->Position();
        EXPECT_LT(Length(Flat(home - Vec3{-3, 0, 0})), 0.01f);
        Displace(guest, {2, 0, 2});
        Machine(guest).ChangeState(ActorStates::ReturnToFirstState);
        ASSERT_TRUE(RunUntil([&] { return StateOf(guest) != int(ActorStates::ReturnToFirstState); }, 20));
        EXPECT_LT(Length(Flat(BodyOf(guest) - home)), 0.1f);
        EXPECT_EQ(StateOf(guest), int(resetIndex ? ActorStates::IdleTalk : ActorStates::IdleStanding));
        guest.Owner().Destroy();
        RunFrames();
    }
}

TEST_F(ReturnStatesTest, ReturnToIdlePutsTheGuestHomeAtOnceAndRestartsAFrameLater) {
    Actor& guest = NewTalker();
    Displace(guest, {2, 0, 2});
    Machine(guest).SetActivityStateIndex(1);
    Machine(guest).ChangeState(ActorStates::ReturnToIdle);
    EXPECT_LT(Length(Flat(BodyOf(guest) - Vec3{-3, 0, 0})), 0.01f);
    EXPECT_EQ(StateOf(guest), int(ActorStates::ReturnToIdle));
    RunFrames(2);
    EXPECT_EQ(StateOf(guest), int(ActorStates::IdleTalk));
}

TEST_F(ReturnStatesTest, AGuestWithoutAnIdleStateTakesUpItsActivitiesWhereItStands) {
    Actor& guest = NewClubber({-3, 0, 0}, R"({"activityStates": ["GoToObservePoint"]})",
                              R"({"Walk": {"components": {"ActorGoToObservePointState": {}}},
            "Back": {"components": {"ReturnToFirstState": {}}}})");
    EXPECT_EQ(Machine(guest).IdleState(), nullptr);
    Machine(guest).ChangeState(ActorStates::ReturnToFirstState);
    RunFrames(2);
    EXPECT_EQ(StateOf(guest), int(ActorStates::GoToObservePoint));
}

TEST_F(ReturnStatesTest, OneThatIdlesInAStateWithoutAPointIsBroughtBackToItsStartPoint) {
    // It idles walking about; the talk, which it never takes up, keeps where it was placed.
    for (const ActorStates way : {ActorStates::ReturnToFirstState, ActorStates::ReturnToIdle}) {
        Actor& guest = NewClubber({-3, 0, 0}, R"({"activityStates": ["GoToObservePoint"]})",
                                  R"({"Walk": {"components": {"ActorGoToObservePointState": {}}},
                "Keep": {"components": {"IdleTalkingState": {}}},
                "Back": {"components": {"ReturnToFirstState": {}}}})");
        EXPECT_EQ(Machine(guest).IdleState(), nullptr);
        Displace(guest, {2, 0, 2});
        Machine(guest).ChangeState(way);
        ASSERT_TRUE(RunUntil([&] { return StateOf(guest) == int(ActorStates::GoToObservePoint); }, 20))
            << "by " << int(way);
        EXPECT_LT(Length(Flat(BodyOf(guest) - Vec3{-3, 0, 0})), 0.1f) << "by " << int(way);
        guest.Owner().Destroy();
        RunFrames();
    }
}

TEST_F(ReturnStatesTest, OneWhoGivesUpHisWalkHomeDoesNotStartHisTalkShortOfIt) {
    // Two who talk at their own places, 1.7 m apart, too far to join each other. One is shut in a pen of four walls
    // 2.5 m short of home and sent back: with no way out, his walk goes nowhere and he gives it up. A talk begun in the
    // pen would be one nobody ever joins, and he would stand in it all evening; he gets on with the next activity.
    Spawn(R"({"name": "Pen", "position": [0, 0.5, 0], "children": {
        "North": {"position": [0, 0, 0.8], "components": {"BoxCollider": {"size": [1.8, 1, 0.2]}}},
        "South": {"position": [0, 0, -0.8], "components": {"BoxCollider": {"size": [1.8, 1, 0.2]}}},
        "East": {"position": [0.8, 0, 0], "components": {"BoxCollider": {"size": [0.2, 1, 1.8]}}},
        "West": {"position": [-0.8, 0, 0], "components": {"BoxCollider": {"size": [0.2, 1, 1.8]}}}}})");
    FindComponent<NavigationSurface>()->Rebuild();
    RunFrames();
    const std::string talks = R"({"Talk": {"components": {"ActorTalkingState": {}}},
        "Stand": {"components": {"IdleStandingState": {"idleDurationLimits": [60, 60]}}},
        "Back": {"components": {"ReturnToFirstState": {}}}})";
    const std::string list = R"({"activityStates": ["Talking", "IdleStanding"]})";
    Actor& alone = NewClubber({-2.5f, 0, 1.7f}, list, talks);
    Actor& guest = NewClubber({-2.5f, 0, 0}, list, talks);
    ASSERT_EQ(StateOf(alone), int(ActorStates::Talking));
    const ActorConversationLogic& conversations = *worldPoints->GetComponent<ActorConversationLogic>();
    EXPECT_FALSE(conversations.IsActorInConversation(alone)) << "nobody within a metre to talk with";

    Displace(guest, {0, 0, 0});
    Machine(guest).ChangeState(ActorStates::ReturnToFirstState);
    ASSERT_TRUE(RunUntil([&] { return StateOf(guest) != int(ActorStates::ReturnToFirstState); }, 30))
        << "still on his way";
    EXPECT_LT(Length(Flat(BodyOf(guest))), 0.8f) << "he got out of the pen";
    EXPECT_EQ(StateOf(guest), int(ActorStates::IdleStanding));
    EXPECT_FALSE(conversations.IsActorInConversation(guest));

    // Walked all the way home, he takes up his talk there as ever.
    Displace(guest, {-2.5f, 0, -2});
    Machine(guest).ChangeState(ActorStates::ReturnToFirstState);
    ASSERT_TRUE(RunUntil([&] { return StateOf(guest) != int(ActorStates::ReturnToFirstState); }, 20));
    EXPECT_LT(Length(Flat(BodyOf(guest) - Vec3{-2.5f, 0, 0})), 0.1f);
    EXPECT_EQ(StateOf(guest), int(ActorStates::Talking));
}

}  // namespace
}  // namespace fernwick
