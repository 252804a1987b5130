/*
 * Sends a guest walking to a point four metres along z and checks which extra eye targets its
 * attention module holds before, during and after the walk. The fixture lays a floor, lets the
 * guest run for half a second and then picks up the parts under test. The test asks for the list
 * by the same source component each time.
 */
#include "game/actors/face/attention/AttentionModule.h"
#include "game/actors/face/attention/LocomotionAsEyeTarget.h"
#include "game/actors/framework/GuestTest.h"
#include "game/actors/locomotion/LocomotionAnimatorModule.h"

namespace fernwick {
namespace {

class LocomotionAsEyeTargetTest : public GuestTest {
protected:
    LocomotionAsEyeTargetTest() {
        // The box is 0.2 thick and centred at -0.1, so its top lies at height 0, the height of the
        // walk's end point.
        Spawn(R"({"position": [0, -0.1, 0], "components": {"BoxCollider": {"size": [20, 0.2, 20]}}})");
        guest = &NewGuestOf("punk");
        RunSeconds(0.5f);
        source = guest->Owner().Find("Body")->GetComponent<LocomotionAsEyeTarget>();
        locomotion = guest->GetModule<LocomotionAnimatorModule>();
        attention = guest->GetModule<AttentionModule>();
    }
    const std::vector<Ref<EyeTarget>>& Offered() { return attention->GetAdditionalTargets(*source); }

    Actor* guest = nullptr;
    Ref<LocomotionAsEyeTarget> source;
    Ref<LocomotionAnimatorModule> locomotion;
    Ref<AttentionModule> attention;
};

TEST_F(LocomotionAsEyeTargetTest, AWalkingGuestIsOfferedTheWayAheadAndOnlyWhileItWalks) {
    ASSERT_TRUE(source->Target());
    EXPECT_EQ(&source->Target()->Owner(), locomotion->TargetTemp().Get());
    EXPECT_TRUE(Offered().empty());

    SceneObject& point = SceneObject::Create("Point");
    point.SetPosition({0, 0, 4});
    const RoutineHandle walk =
        locomotion->MoveTo(point, LocomotionType::Default, PathfindingType::Off, true, false, -1, false);
    ASSERT_TRUE(RunUntil([&] { return locomotion->IsMoving(); }, 2));
    RunFrames(2);
    EXPECT_EQ(Offered(), std::vector{source->Target()});
    ASSERT_TRUE(RunUntil([&] { return !walk.IsRunning(); }, 15));
    RunFrames(2);
    EXPECT_TRUE(Offered().empty());
}

}  // namespace
}  // namespace fernwick
