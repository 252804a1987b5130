/*
 * Checks a guest's reaction to gas: it chokes for a limited time with pooled eye props worn over
 * its own eyes, then behaves as its character dictates. The tests force the reaction through the
 * state machine and find the props under the guest's eye points. The pool is kept deliberately
 * small, so that a second guest has to take props that the first is wearing.
 */
#include "../GuestsTest.h"
#include "engine/scene/Time.h"
#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/guests/activities/ActorPersonality.h"

namespace fernwick {
namespace {

class GassReactionTest : public GuestsTest {
protected:
    // Two eyes is exactly enough for one guest, and the maximum of two keeps the pool from
    // growing.
    GassReactionTest()
        : GuestsTest("{}", "{}",
                     R"({"templates": [{"prefab": "prefabs/actors/face/gas_eye", "components": {"PickupPoolingItem":
                            {"poolingItemCount": {"countOfEachItem": 2, "maxCountOfEachItem": 2}}}}]})") {}

    Actor& Coward(Vec3 position) {
        Actor& guest = NewClubber(position, R"({"activityStates": ["IdleStanding"]})",
                                  R"({"Stand": {"components": {"IdleStandingState": {}}}})");
        guest.GetModule<ActorPersonality>()->SetCharacter(ActorCharacter::Coward);
        return guest;
    }
    /// What is worn over that eye.
    static Ref<SceneObject> EyeOn(Actor& guest, std::string_view side) {
        const Ref<SceneObject> point = guest.Owner().Find(fmt::format("GassEyes/{}/Point", side));
        return point->Children().empty() ? nullptr : point->Children()[0];
    }
};

TEST_F(GassReactionTest, AGuestChokesWithStreamingEyesForEightToTwelveSecondsAndACowardThenRuns) {
    Actor& guest = Coward({0, 0, 0});
    Machine(guest).ChangeState(ActorStates::GassReaction);
    const float gassed = Time::Now();
    RunSeconds(1.5f);
    // Held by reference because the eye is checked again at the end, after it has gone back.
    const Ref<SceneObject> left = EyeOn(guest, "Left");
    ASSERT_TRUE(left);
    EXPECT_TRUE(left->IsActive());
    ASSERT_TRUE(EyeOn(guest, "Right"));
    const Vec3 eye = guest.Owner().Find("Body/**/LeftEye")->Position();
    EXPECT_LT(Length(left->Position() - eye), 0.03f) << "over its own eye";
    EXPECT_TRUE(guest.GetModule<AnimatorModule>()->IsState(ActorAnimatorFields::States::GASS_REACTION)) << "choking";

    ASSERT_TRUE(RunUntil([&] { return StateOf(guest) != int(ActorStates::GassReaction); }, 16));
    const float choked = Time::Now() - gassed;
    // The choking lasts 8 to 12 s, with 1.2 s on top and 0.1 s of tolerance either way: from 9.1
    // to 13.3 s. The wait above gives up later than that, so an overlong reaction fails here with
    // its measured time.
    EXPECT_GE(choked, 8 + 1.2f - 0.1f);
    EXPECT_LE(choked, 12 + 1.2f + 0.1f);
    EXPECT_EQ(StateOf(guest), int(ActorStates::ActorPanicRun));
    EXPECT_FALSE(left->IsActive()) << "the eyes go back";
}

TEST_F(GassReactionTest, MoreGuestsThanEyesChokeAllTheSame) {
    Actor& first = Coward({0, 0, 0});
    Actor& second = Coward({2, 0, 0});
    Machine(first).ChangeState(ActorStates::GassReaction);
    Machine(second).ChangeState(ActorStates::GassReaction);
    RunSeconds(1);
    EXPECT_EQ(StateOf(first), int(ActorStates::GassReaction));
    EXPECT_EQ(StateOf(second), int(ActorStates::GassReaction));
    std::vector<Ref<SceneObject>> worn;
    for (const std::string_view side : {"Left", "Right"}) {
        if (const Ref<SceneObject> eye = EyeOn(second, side)) worn.push_back(eye);
    }
    EXPECT_FALSE(worn.empty()) << "the last gassed takes the eyes of the first";
    // The second guest's eyes are collected before the first stops choking. No frame runs in
    // between, so an eye that the first switched off on leaving would show at once.
    Machine(first).ChangeState(ActorStates::Idle);
    for (const Ref<SceneObject>& eye : worn) EXPECT_TRUE(eye->IsActive()) << "the first takes off none it lost";
}

}  // namespace
}  // namespace fernwick
