#include "../GuestsTest.h"
#include "engine/jobs/Jobs.h"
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

    // The count is of this thread's allocations: with no workers every job is counted, on a busy machine or not.
    const int workers = Jobs::WorkerCount();
    Jobs::SetWorkerCount(0);
    const EyesModule& eyes = *guest.GetModule<EyesModule>();
    int blinkingFrames = 0;
    const test::AllocationCounter allocations;
    for (int frame = 0; frame < 300; ++frame) {
        RunFrames();
        blinkingFrames += Tweens::IsTweening(eyes);
    }
    const size_t counted = allocations.Count();
    Jobs::SetWorkerCount(workers);
    EXPECT_EQ(counted, 0);
    EXPECT_GT(blinkingFrames, 0);
    EXPECT_EQ(StateOf(guest), int(ActorStates::IdleStanding));
}

}  // namespace
}  // namespace fernwick
