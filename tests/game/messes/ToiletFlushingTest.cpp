#include "game/messes/toilets/ToiletFlushing.h"
#include "support/AllocationCounter.h"
#include "support/EngineTest.h"

namespace fernwick {
namespace {

/// A bowl's water plane and the two levels that it moves between.
struct Bowl {
    Ref<SceneObject> _waterPlane, _waterTopPoint, _waterDefaultPoint;
};

class ToiletFlushingTest : public test::EngineTest {
protected:
    ToiletFlushingTest() {
        SceneObject& fixture = Spawn(R"({"children": {"Plane": {}, "Top": {"position": [0, 0.3, 0]},
            "Default": {"position": [0, 0.1, 0]}}})");
        bowl = {fixture.Find("Plane"), fixture.Find("Top"), fixture.Find("Default")};
    }

    Bowl bowl;
};

TEST_F(ToiletFlushingTest, TheWaterRisesAndSinksToWhereItsLevelIsThenWithoutNewMemory) {
    ToiletFlushing::MoveLiquidPlane(bowl, 0.5f, true);  // the tweens' first room
    RunSeconds(0.6f);
    EXPECT_NEAR(bowl._waterPlane->Position().y, 0.3f, 1e-5f);
    {
        const test::AllocationCounter allocations;
        ToiletFlushing::MoveLiquidPlane(bowl, 0.5f, false);
        EXPECT_EQ(allocations.Count(), 0u);
    }
    bowl._waterDefaultPoint->SetPosition({0, 0.05f, 0});  // moved while the water sinks
    RunSeconds(0.6f);
    EXPECT_NEAR(bowl._waterPlane->Position().y, 0.05f, 1e-5f) << "it ends where its level is now";
}

}  // namespace
}  // namespace fernwick
