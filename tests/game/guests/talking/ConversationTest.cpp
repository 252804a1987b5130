/*
 * Places guests at chosen distances and follows who has the turn to speak, how groups form and
 * break up, and when talkers move on. Talking is their first activity, so they join a conversation
 * as they are spawned, before any frame runs. ActorConversationLogic keeps the groups, while each
 * guest's ActorTalkingState tells whether it has the turn. The last test draws turns from a bare
 * Conversation without guests.
 */
#include "../GuestsTest.h"
#include "engine/scene/Time.h"
#include "game/guests/talking/ActorConversationLogic.h"
#include "game/guests/talking/ActorTalkingState.h"
#include "support/AllocationCounter.h"

namespace fernwick {
namespace {

class ConversationTest : public GuestsTest {
protected:
    ConversationTest() { logic = worldPoints->GetComponent<ActorConversationLogic>(); }

    /// Talks for `duration` seconds of conversation, then stands.
    Actor& NewTalker(Vec3 position, float duration = 4) {
        // The doubled braces are fmt's way of writing single ones; the lone pair takes the
        // duration.
        return NewClubber(
            position, R"({"activityStates": ["Talking", "IdleStanding"]})",
            fmt::format(R"({{"Talk": {{"components": {{"ActorTalkingState": {{"conversationDuration": {}}}}}}},
                "Stand": {{"components": {{"IdleStandingState": {{"idleDurationLimits": [30, 30]}}}}}}}})",
                        duration));
    }

    static Ref<ActorTalkingState> Talking(Actor& actor) {
        return Machine(actor).GetStateById(int(ActorStates::Talking)).As<ActorTalkingState>();
    }

    Ref<ActorConversationLogic> logic;
};

// Exactly 1 m is already too far, 0.99 m is near enough. A guest alone still opens a conversation
// of its own, so there are two of them while nobody counts as being in one.
TEST_F(ConversationTest, GuestsWithinAMetreTalkInTurnsAndPartWhenTheTimeIsUp) {
    Actor& first = NewTalker({0, 0, 0});
    EXPECT_FALSE(logic->IsActorInConversation(first));
    Actor& apart = NewTalker({0, 0, 1});
    EXPECT_FALSE(logic->IsActorInConversation(apart));
    EXPECT_EQ(logic->Conversations().size(), 2u);

    Actor& second = NewTalker({0.99f, 0, 0});
    ASSERT_TRUE(logic->IsActorInConversation(second));
    EXPECT_TRUE(logic->IsActorInConversation(first));
    // The newcomer speaks first; the other listens.
    EXPECT_TRUE(Talking(second)->IsTurnActive());
    EXPECT_FALSE(Talking(first)->IsTurnActive());

    std::vector<Actor*> speakers;
    Actor* last = nullptr;
    while (RunUntil([&] { return StateOf(first) != int(ActorStates::Talking); }, 0.1f) == false) {
        Actor* now = Talking(first)->IsTurnActive() ? &first : Talking(second)->IsTurnActive() ? &second : nullptr;
        // Between turns nobody speaks and last becomes null, so a guest who took two turns running
        // would be listed twice and fail the comparison.
        if (now && now != last) speakers.push_back(now);
        last = now;
        ASSERT_LT(Time::Now(), 30);
    }
    // Turns of 2.5 s: the talk of 4 s ends with the second turn.
    EXPECT_EQ(speakers, (std::vector<Actor*>{&second, &first}));
    EXPECT_EQ(StateOf(first), int(ActorStates::IdleStanding));
    EXPECT_EQ(StateOf(second), int(ActorStates::IdleStanding));
    EXPECT_EQ(StateOf(apart), int(ActorStates::Talking));
    EXPECT_EQ(logic->Conversations().size(), 1u);
}

// Talks of 60 s cannot run out here, so every change comes from somebody leaving.
TEST_F(ConversationTest, TheSpeakerLeavingHandsTheTurnOnAndALoneListenerMovesOnAfterItsTurn) {
    Actor& first = NewTalker({0, 0, 0}, 60);
    Actor& second = NewTalker({0.5f, 0, 0}, 60);
    Actor& third = NewTalker({0, 0, 0.5f}, 60);
    ASSERT_TRUE(Talking(second)->IsTurnActive());
    Machine(second).ChangeState(ActorStates::IdleStanding);
    // The third had moved up into the speaker's place.
    EXPECT_TRUE(Talking(third)->IsTurnActive());
    Machine(first).ChangeState(ActorStates::IdleStanding);
    // The conversation is dropped as soon as one guest is left, though that guest is still in its
    // Talking state and finishes its turn of 2.5 s, hence the wait of up to 3 s.
    EXPECT_EQ(logic->Conversations().size(), 0u);
    ASSERT_TRUE(RunUntil([&] { return StateOf(third) == int(ActorStates::IdleStanding); }, 3));
}

TEST_F(ConversationTest, TurnsOfATalkAllocateNothing) {
    Actor& first = NewTalker({0, 0, 0}, 60);
    Actor& second = NewTalker({0.5f, 0, 0}, 60);
    NewTalker({0, 0, 0.5f}, 60);
    // The first turns may still allocate; counting starts after them and goes on until the clock
    // reads 18.
    RunSeconds(8);
    int turns = 0;
    const test::AllocationCounter allocations;
    for (bool was = false; Time::Now() < 18; RunFrames()) {
        const bool now = Talking(first)->IsTurnActive() || Talking(second)->IsTurnActive();
        turns += now && !was;
        was = now;
    }
    EXPECT_EQ(allocations.Count(), 0u);
    // Without turns in the counted stretch, the zero above would prove nothing. The third guest's
    // turns are not counted.
    EXPECT_GE(turns, 2);
}

TEST_F(ConversationTest, QuestionsComeWithTwoToFourAnswersBetween) {
    ActorConversationLogic::Conversation talk;
    std::vector<VoicelineType> turns;
    for (int i = 0; i < 60; ++i) turns.push_back(talk.NextTurnType());
    EXPECT_EQ(turns.front(), VoicelineType::ConversationQuestion);
    // Below zero until the first question, so nothing is checked before it. Question, answer,
    // answer, question gives 2 at the second question. Answers after the last question go
    // unchecked, as the 60 draws may cut them short.
    int answers = -1;
    for (const VoicelineType turn : turns) {
        if (turn == VoicelineType::ConversationQuestion) {
            if (answers >= 0) {
                EXPECT_TRUE(answers >= 2 && answers <= 4) << answers;
            }
            answers = 0;
        } else {
            ++answers;
        }
    }
}

}  // namespace
}  // namespace fernwick
