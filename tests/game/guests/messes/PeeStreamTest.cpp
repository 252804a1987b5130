#include "../GuestsTest.h"
#include "support/AllocationCounter.h"

namespace fernwick {
namespace {

using PeeStreamTest = GuestsTest;

TEST_F(PeeStreamTest, AStreamHungFromAGuestsHipsTakesNoNewMemory) {
    // A guest who may go to a urinal or a toilet, and stands about meanwhile.
    Actor& guest = NewClubber({}, R"({"activityStates": ["IdleStanding"]})", R"({
        "Stand": {"components": {"IdleStandingState": {"idleDurationLimits": [100, 100]}}},
        "Visit": {"prefab": "prefabs/guests/messes#toilet_pee"}})");
    const Ref<SceneObject> hips = guest.Owner().Find("Body/**/Hips");
    ASSERT_TRUE(hips);
    SceneObject& stream = Spawn("{}");
    const size_t children = hips->Children().size();
    const test::AllocationCounter allocations;
    stream.SetParent(hips.Get(), Keep::WorldPose);
    EXPECT_EQ(allocations.Count(), 0u);
    EXPECT_EQ(hips->Children().size(), children + 1);
}

}  // namespace
}  // namespace fernwick
