#include "game/actors/framework/Actor.h"
#include "game/guests/GuestsTest.h"
#include "support/ExpectedError.h"

namespace fernwick {
namespace {

using namespace engine::test;

class EaterTest : public GuestsTest {};

// Content that gives a seated guest a meal without saying what it eats is told of, with where to mend it, and the
// guest never sits down to a meal of nothing.
TEST_F(EaterTest, AMealWithNothingToEatIsAContentErrorAndIsNeverBegun) {
    ExpectedError expected("punk/Activities/Eat: ActorEaterSitState.eatSetups");
    Actor& guest = NewClubber({0, 0, 0}, R"({"activityStates": ["IdleStanding", "IdleEaterSit"]})",
                              R"({"Stand": {"components": {"IdleStandingState": {}}},
                                  "Eat": {"components": {"ActorEaterSitState": {"eatSetups": []}}}})");
    guest.SetTemp(ActorTempValues::IsSeated, true);
    Machine(guest).ChangeState(ActorStates::IdleEaterSit);
    RunFrames(3);
    EXPECT_TRUE(Machine(guest).IsState(ActorStates::IdleStanding)) << "sent to it, on at once to what comes next";
    EXPECT_EQ(expected.Count(), 1);
}

}  // namespace
}  // namespace fernwick
