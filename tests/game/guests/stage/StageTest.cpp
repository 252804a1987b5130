/*
 * Runs guests through the states that tie them to a stage: cheering near the microphone, coming
 * back from the audience, and watching from an observe point. Where a test enters a state by hand
 * with ChangeState, it then steps the frames and reads back the machine's state and the point that
 * worldPoints holds for the guest. IdleStanding is set to last 60 seconds, so once a guest gets
 * there it stays, and the tests take it as the sign that the state before it is over. Two small
 * animation packs give the watching state a known length.
 */
#include "../GuestsTest.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Time.h"
#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/guests/stage/ActorMusiciansSupportState.h"
#include "game/guests/stage/ActorObserveActionState.h"
#include "support/ExpectedError.h"

namespace fernwick {
namespace {

using States = ActorAnimatorFields::States;

// The rolls are the first and last of each band, so a boundary that shifts by one fails: 0 to 32
// applauds (33 rolls), 33 to 65 boos (33) and 66 to 99 cheers (34). Booing alone goes with the
// negative line.
TEST(MusiciansSupport, AThirdApplaudsAThirdBoosAndTheRestCheer) {
    struct Case {
        int roll;
        int move;
        VoicelineType line;
    };
    for (const Case& c : {Case{0, States::FANS_APPLAUSE2, VoicelineType::PlayerPerformancePositive},
                          {32, States::FANS_APPLAUSE2, VoicelineType::PlayerPerformancePositive},
                          {33, States::FANS_SHAMING2, VoicelineType::PlayerPerformanceNegative},
                          {65, States::FANS_SHAMING2, VoicelineType::PlayerPerformanceNegative},
                          {66, States::FANS_SUPPORT, VoicelineType::PlayerPerformancePositive},
                          {99, States::FANS_SUPPORT, VoicelineType::PlayerPerformancePositive}}) {
        // The roll is handed in, not drawn, so the split is checked without chance.
        const auto [move, line] = ActorMusiciansSupportState::SupportFor(c.roll);
        EXPECT_EQ(move, c.move) << c.roll;
        EXPECT_EQ(line, c.line) << c.roll;
    }
}

/// Two places before a stage whose microphone is on the left.
class StageTest : public GuestsTest {
protected:
    // Left is 2 m from the microphone on the flat and Right about 4.5 m. From the origin both are
    // equally far, so a fan starting there who takes Left was led by the microphone and not by its
    // own distance.
    StageTest()
        : GuestsTest(R"({"observePoints": ["Watch"], "typePointsPack": [
                {"pointType": "ScenePerformance", "points": ["Left", "Right"]},
                {"pointType": "MicrophoneSpot", "points": ["Microphone"]}]})",
                     R"({"Left": {"position": [-2, 0, 4]}, "Right": {"position": [2, 0, 4]},
                         "Microphone": {"position": [-2, 0.4, 6]}, "Watch": {"position": [0, 0, -1]}})") {}

    // IdleStanding is the one activity, so the other states are entered only when a test or
    // another state asks for them. Interact has to be there because a watcher leaves through it.
    Actor& Fan(Vec3 position) {
        return NewClubber(position, R"({"activityStates": ["IdleStanding"]})",
                          R"({"Stand": {"components": {"IdleStandingState": {"idleDurationLimits": [60, 60]}}},
                              "Support": {"components": {"ActorMusiciansSupportState": {}}},
                              "Observe": {"components": {"ActorObserveActionState": {}}},
                              "Interact": {"components": {"ActorGoToInteractivePointState": {"useStepByStep": true}}}})");
    }
    Ref<SceneObject> Point(std::string_view name) const { return worldPoints->Owner().Find(name); }
};

// The point is held after two frames, long before the fan has walked there: a place is reserved on
// setting out, not on arrival.
TEST_F(StageTest, AFanGoesToThePlaceNearestTheMicrophoneCheersAFewTimesAndGoesOn) {
    Actor& fan = Fan({0, 0, 0});
    Machine(fan).ChangeState(ActorStates::MusiciansSupport);
    RunFrames(2);
    EXPECT_EQ(worldPoints->HeldPoint(fan), Point("Left"));
    ASSERT_TRUE(RunUntil([&] { return FlatDistance(BodyOf(fan), Point("Left")->Position()) < 0.1f; }, 10));
    const float arrived = Time::Now();
    ASSERT_TRUE(RunUntil([&] { return StateOf(fan) == int(ActorStates::IdleStanding); }, 15));
    // One to three cheers of about three seconds, after up to 2.5 s of settling.
    EXPECT_GT(Time::Now() - arrived, 2.5f);
    // At most 0.5 + 2.5 + 9 = 12 s. The wait above allows 15 s, so a fan that lingers a little
    // fails here with its time shown.
    EXPECT_LT(Time::Now() - arrived, 0.5f + 2.5f + 3 * 3.0f);
}

// No place to return to was stored beforehand. The guest must be idle within a second and still
// within 5 cm of where it stood, so it has not walked anywhere.
TEST_F(StageTest, AGuestSentBackFromTheAudienceWithNowhereRememberedGoesOnWithItsEveningWhereItStands) {
    Actor& fan = Fan({1, 0, 1});
    Machine(fan).ChangeState(ActorStates::PlayerAfterPerformance);
    ASSERT_TRUE(RunUntil([&] { return StateOf(fan) == int(ActorStates::IdleStanding); }, 1));
    EXPECT_LT(FlatDistance(BodyOf(fan), {1, 0, 1}), 0.05f);
}

// Both guests come from one prefab; the null takes the AfterPerformance state away from the second
// only.
TEST_F(StageTest, AGuestTheAudienceMayCallWithoutItsStatesIsToldOfByName) {
    Spawn(
        R"({"name": "Actors", "components": {"ActorsContainer": {}, "ActorsContainerInstaller": {"actorsContainer": "."}},
        "children": {
          "Fan": {"prefab": "prefabs/actors/guests#punk", "position": [1, 0, 1]},
          "Stagefright": {"prefab": "prefabs/actors/guests#punk", "position": [-1, 0, 1],
            "children": {"States": {"children": {"AfterPerformance": null}}}}}})");
    RunFrames();
    // Has to exist before the logic is spawned, or the report would come with nothing expecting
    // it. The text begins with the guest's path, which ties the count to that guest.
    const engine::test::ExpectedError missing(
        "Actors/Stagefright: a guest whom the stage's audience may call needs states 155 and 156");
    Spawn(R"({"components": {"PlayerPerformanceReactionLogic": {"performanceZoneType": "Stage",
        "affectableActorTypes": ["Default"]}}})");
    RunFrames(2);
    EXPECT_EQ(missing.Count(), 1) << "and the fan with both is not";
}

// The first two need their frames to take Left and Right before the third asks; entered together,
// the three would compete for the places. The third must end up holding nothing, so that it blocks
// no place.
TEST_F(StageTest, WithEveryPlaceTakenAFanGoesOnAtOnce) {
    Actor& first = Fan({-1, 0, 0});
    Actor& second = Fan({1, 0, 0});
    Actor& third = Fan({0, 0, -2});
    Machine(first).ChangeState(ActorStates::MusiciansSupport);
    Machine(second).ChangeState(ActorStates::MusiciansSupport);
    RunFrames(2);
    Machine(third).ChangeState(ActorStates::MusiciansSupport);
    RunFrames(3);
    EXPECT_EQ(StateOf(third), int(ActorStates::IdleStanding));
    EXPECT_FALSE(worldPoints->HeldPoint(third));
}

/// Stands a second, and then lets the watcher go.
struct WaitingPack final : ActorStateAnimationBase {
    // Uses none of its arguments: the state waits for the routine, so its one second is the length
    // of the watch.
    Routine StepByStep(Ref<AnimatorModule>, Vec2, Vec2, float) override { co_await Seconds(1); }
};
/// Ends at once.
struct EmptyPack final : ActorStateAnimation {
    // Brings no routine of its own, only a state name with nothing to play.
    std::string_view State() const override { return "NONE"; }
};

TEST_F(StageTest, AWatcherTakesTheNearestPlaceForItsPackAndThenHeadsForWhatItWatched) {
    Actor& watcher = Fan({0.5f, 0, -0.5f});
    // The pack is set on the state before the state is entered, since entering starts the pack.
    auto& observe = *Machine(watcher).GetStateById(int(ActorStates::ObserveAction)).As<ActorObserveActionState>();
    observe.SetAnimationPack(std::make_shared<WaitingPack>());
    Machine(watcher).ChangeState(ActorStates::ObserveAction);
    RunFrames(2);
    EXPECT_EQ(StateOf(watcher), int(ActorStates::ObserveAction));
    EXPECT_EQ(worldPoints->HeldPoint(watcher), Point("Watch"));
    RunSeconds(1.1f);
    // With nowhere to head for, the way out goes on with its activities.
    EXPECT_EQ(StateOf(watcher), int(ActorStates::IdleStanding));
    // The previous state shows the path: ObserveAction, then GoToInteractPoint, then IdleStanding.
    EXPECT_EQ(Machine(watcher).PreviousStateID(), int(ActorStates::GoToInteractPoint));

    observe.SetAnimationPack(std::make_shared<EmptyPack>());
    Machine(watcher).ChangeState(ActorStates::ObserveAction);
    // No frame has run since ChangeState, so the watcher passed through ObserveAction within that
    // one call.
    EXPECT_EQ(StateOf(watcher), int(ActorStates::GoToInteractPoint)) << "straight through";
    EXPECT_EQ(Machine(watcher).PreviousStateID(), int(ActorStates::ObserveAction));
}

TEST_F(StageTest, AWatcherPlaysTheStateOfItsPackAsOftenAsDrawnAndThenGoesOnWithItsEvening) {
    // ObserveAction comes first among the activities, so the watch starts without ChangeState. The
    // pause is fixed at 0.5 s, and a range of 2 to 3 actions gives exactly 2, its upper end being
    // left out.
    Actor& watcher = NewClubber({0.5f, 0, -0.5f}, R"({"activityStates": ["ObserveAction", "IdleStanding"]})", R"({
        "Observe": {"components": {"ActorObserveActionState": {"idleDurationRange": [0.5, 0.5], "actionsPerPack": [2, 3],
            "animationPack": {"type": "ActorKorralStateAnimation", "state": "FansApplause2"}}}},
        "Onward": {"components": {"ActorGoToInteractivePointState": {"useStepByStep": true}}},
        "Stand": {"components": {"IdleStandingState": {"idleDurationLimits": [60, 60]}}}})");
    Animator& animator = *watcher.GetModule<AnimatorModule>()->Animator();
    const float start = Time::Now();
    int plays = 0;
    bool applauding = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            const bool now = animator.CurrentState(0).hash == States::FANS_APPLAUSE2;
            // Counts the frames on which the applause begins, not those on which it runs: off, on,
            // on, off, on makes two plays.
            plays += now && !applauding;
            applauding = now;
            if (StateOf(watcher) == int(ActorStates::ObserveAction)) {
                EXPECT_EQ(worldPoints->HeldPoint(watcher), Point("Watch"));
            }
            return StateOf(watcher) == int(ActorStates::IdleStanding);
        },
        15));
    EXPECT_EQ(plays, 2);
    // Two pauses of half a second and two applauses of three, each cut by its cross-fade.
    EXPECT_NEAR(Time::Now() - start, 2 * (0.5f + 3 - 0.5f), 0.3f);
}

}  // namespace
}  // namespace fernwick
