#include "game/messes/toilets/ToiletFadable.h"
#include "game/spatial/SpatialTest.h"
#include "support/AllocationCounter.h"

namespace fernwick {
namespace {

/// A roll carried about the club, and the rooms, stalls and zones that overlap where it is carried.
class ToiletFadableTest : public SpatialTest {
protected:
    ToiletFadableTest() {
        for (int i = 0; i < 12; ++i) NewArea(R"("areaZoneType": "Bar")", {10, 0, 0}, Vec3(4 + 0.5f * float(i)));
        roll = Spawn(R"({"position": [-10, 0, 0], "components": {"MeshRenderer": {},
            "DistanceCheckAgent": {"agentType": "Prop", "collectAreas": true}, "ToiletFadable": {"renderers": ["."]}}})")
                   .GetComponent<ToiletFadable>();
        // Another thing goes in and out first, so that the checks themselves have made their room.
        DistanceCheckAgent& other = NewAgent("Prop", {-10, 0, 0});
        RunFrames(2);
        other.Owner().SetPosition({10, 0, 0});
        RunFrames(2);
        other.Owner().SetPosition({-10, 0, 0});
        RunFrames(2);
    }

    Ref<ToiletFadable> roll;
};

TEST_F(ToiletFadableTest, CarriedIntoAreasOneOverAnotherItListsThemWithoutNewMemory) {
    for (int round = 0; round < 2; ++round) {
        roll->Owner().SetPosition({10, 0, 0});
        const test::AllocationCounter allocations;
        RunFrames(2);
        EXPECT_EQ(roll->VisitedAreas().size(), 12u);
        EXPECT_EQ(allocations.Count(), 0u) << "round " << round;

        roll->Owner().SetPosition({-10, 0, 0});
        RunSeconds(ToiletFadable::visitClearDelay + 0.1f);
        EXPECT_TRUE(roll->VisitedAreas().empty()) << "forgotten a moment after it left";
    }
}

}  // namespace
}  // namespace fernwick
