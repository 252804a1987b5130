#include "../GuestsTest.h"
#include "engine/scene/Tweens.h"
#include "game/actors/face/eyes/EyesModule.h"
#include "support/AllocationCounter.h"

namespace fernwick {
namespace {

using QuietFramesTest = GuestsTest;

// Standing about, a guest blinks through tweens, plays its idle clips and waits in its state's routine.
TEST_F(QuietFramesTest, AGuestStandingAboutAllocatesNothingOnceWarm) {
    Actor& guest = NewClubber({0, 0, 0}, R"({"activityStates": ["IdleStanding"]})",
                              R"({"Stand": {"components": {"IdleStandingState": {"idleDurationLimits": [60, 60]}}}})");
    RunSeconds(10);
    ASSERT_EQ(StateOf(guest), int(ActorStates::IdleStanding));

    const EyesModule& eyes = *guest.GetModule<EyesModule>();
    int blinkingFrames = 0;
    const test::AllocationCounter allocations;
    for (int frame = 0; frame < 300; ++frame) {
        RunFrames();
        blinkingFrames += Tweens::IsTweening(eyes);
    }
    EXPECT_EQ(allocations.Count(), 0);
    EXPECT_GT(blinkingFrames, 0);
    EXPECT_EQ(StateOf(guest), int(ActorStates::IdleStanding));
}

}  // namespace
}  // namespace fernwick
