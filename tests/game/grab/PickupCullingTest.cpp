#include "game/grab/GrabTest.h"
#include "game/grab/pickups/Pickup.h"
#include "support/AllocationCounter.h"

namespace fernwick::test {
namespace {

using PickupCulling = GrabTest;

// Pickups are frozen once they rest far from the player: a dozen of them, more than have ever been frozen at once,
// take no new memory as they freeze.
TEST_F(PickupCulling, PickupsFrozenFarAwayForTheFirstTimeTakeNoNewMemory) {
    SceneObject& camera = *Scenes::Find("Camera");
    std::vector<Ref<Pickup>> far;
    for (int i = 0; i < 12; ++i) far.push_back(&Item({20 + 0.5f * float(i), 0.1f, 0}));
    camera.SetPosition({20, 1.6f, 0});  // beside them while they settle
    RunSeconds(2);
    for (const Ref<Pickup>& pickup : far) ASSERT_EQ(pickup->Holding(), PickupHolding::Free);

    camera.SetPosition({0, 1.6f, 0});
    {
        const AllocationCounter allocations;
        RunFrames(1);
        EXPECT_EQ(allocations.Count(), 0u);
    }
    for (const Ref<Pickup>& pickup : far) EXPECT_EQ(pickup->Holding(), PickupHolding::Culled);

    camera.SetPosition({20, 1.6f, 0});
    RunFrames(1);
    for (const Ref<Pickup>& pickup : far) EXPECT_EQ(pickup->Holding(), PickupHolding::Free) << "thawed as it comes";
}

}  // namespace
}  // namespace fernwick::test
