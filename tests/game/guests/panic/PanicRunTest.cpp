/*
 * Puts a guest into the panic state by hand and follows its body and its target in small steps,
 * then asks the state for targets directly. The first test covers the course of a panic, from
 * attention switched off to idle again, and the second covers where targets may lie.
 */
#include "../GuestsTest.h"
#include "game/actors/face/attention/AttentionModule.h"
#include "game/actors/locomotion/LocomotionAnimatorModule.h"
#include "game/guests/panic/ActorPanicRunState.h"

namespace fernwick {
namespace {

class PanicRunTest : public GuestsTest {
protected:
    static Ref<ActorPanicRunState> PanicOf(Actor& guest) {
        return Machine(guest).GetStateById(int(ActorStates::ActorPanicRun)).As<ActorPanicRunState>();
    }
};

TEST_F(PanicRunTest, AFrightenedGuestRunsFromSpotToSpotForEightToTwelveSecondsAndThenCalmsDown) {
    Actor& guest = NewGuestOf("punk");
    RunFrames(2);
    const Ref<ActorPanicRunState> panic = PanicOf(guest);
    ASSERT_TRUE(panic);
    Machine(guest).ChangeState(ActorStates::ActorPanicRun);
    const LocomotionAnimatorModule& locomotion = *guest.GetModule<LocomotionAnimatorModule>();
    EXPECT_FALSE(guest.GetModule<AttentionModule>()->IsEnabled()) << "it has no eyes for anything";
    std::set<std::pair<int, int>> spots;
    float seconds = 0, ran = 0;
    Vec3 last = BodyOf(guest);
    // The state is looked at before each 0.1 s step, so the time is measured to about one step.
    // The 15 s cap ends the loop for a guest that stays in panic, and the upper bound below then
    // fails.
    while (StateOf(guest) == int(ActorStates::ActorPanicRun) && seconds < 15) {
        ASSERT_EQ(locomotion.RunFactor(), 1);
        RunSeconds(0.1f);
        seconds += 0.1f;
        const Vec3 spot = panic->Target()->Position();
        // Rounding to half metres counts small shifts as one spot: x = 3.1 gives 6 and x = 3.4
        // gives 7. The set ignores repeats.
        spots.emplace(RoundToInt(spot.x * 2), RoundToInt(spot.z * 2));
        ran += FlatDistance(BodyOf(guest), last);
        last = BodyOf(guest);
        const Vec3 body = BodyOf(guest);
        // Half a metre wider than the bounds that the next test sets for targets.
        ASSERT_TRUE(Abs(body.x) < 10.5f && Abs(body.z) < 6.5f) << "on the floor";
    }
    EXPECT_GT(seconds, 7.9f);
    EXPECT_LT(seconds, 12.5f);
    EXPECT_GE(spots.size(), 5u) << "a new spot every second or two";
    EXPECT_GT(ran / seconds, 1.5f) << "at a run";
    EXPECT_EQ(StateOf(guest), int(ActorStates::Idle));
    EXPECT_EQ(locomotion.RunFactor(), 0);
    EXPECT_TRUE(guest.GetModule<AttentionModule>()->IsEnabled());
}

TEST_F(PanicRunTest, SpotsLieOnTheWalkableFloorAndFurtherThanAMetreAway) {
    Actor& guest = NewGuestOf("punk");
    RunFrames(2);
    const Ref<ActorPanicRunState> panic = PanicOf(guest);
    for (int i = 0; i < 40; ++i) {
        Vec3 spot;
        // A pick may fail, and then spot holds nothing to measure.
        if (!panic->TryPickPanicTarget(spot)) continue;
        EXPECT_GT(FlatDistance(spot, BodyOf(guest)), 1);
        EXPECT_TRUE(Abs(spot.x) <= 10 && Abs(spot.z) <= 6) << spot.x << ", " << spot.z;
    }
}

}  // namespace
}  // namespace fernwick
