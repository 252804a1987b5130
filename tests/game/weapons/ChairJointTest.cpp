/*
 * Lets a chair fly, holds it and frees it again, to show that its joint acts only between
 * UpdateJointMotion(true) and UpdateJointMotion(false). The fixture also spawns a second body of
 * the same mass and collider without gravity, so a difference between the two flights can be put
 * down to the joint. The tests set velocities by hand, let time run, and then compare positions.
 */
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/RigidBody.h"
#include "game/weapons/WeaponsTest.h"
#include "game/weapons/chairs/Chair.h"

namespace fernwick {
namespace {

using namespace engine::test;

/// A chair high over the floor, with its joint as the club's chairs have it, and one without any joint.
class ChairJointTest : public WeaponsTest {
protected:
    ChairJointTest() {
        chair = Spawn(R"({"position": [0, 5, 0], "components": {"RigidBody": {"mass": 5, "useGravity": false},
            "BoxCollider": {"size": 0.4}, "ConfigurableJoint": {}, "Chair": {}}})")
                    .GetComponent<Chair>();
        bare = Spawn(R"({"position": [0, 5, 3], "components": {"RigidBody": {"mass": 5, "useGravity": false},
            "BoxCollider": {"size": 0.4}}})")
                   .GetComponent<RigidBody>();
        RunFrames();
    }

    Ref<Chair> chair;
    Ref<RigidBody> bare;
};

TEST_F(ChairJointTest, AsItComesItLetsAThrownChairFlyAsFreelyAsOneWithoutAJoint) {
    chair->Rigidbody()->SetVelocity({3, 0, 0});
    bare->SetVelocity({3, 0, 0});
    RunSeconds(0.5f);
    EXPECT_NEAR(chair->Owner().Position().x, bare->Owner().Position().x, 1e-3f);
    // Half a second at 3 m/s is 1.5 m. The comparison above would also pass if both bodies stood
    // still, and this bound rules that out.
    EXPECT_GT(chair->Owner().Position().x, 1.4f);
}

TEST_F(ChairJointTest, ConnectedItHoldsTheChairWhereItStandsNowAndFreedItLetsItGo) {
    // The chair spawned at x = 0 and is connected at x = 2, so a joint that held it to its spawn
    // pose would miss the position expected below by 2 m.
    chair->Rigidbody()->Teleport({{2, 5, 0}, IdentityRotation});
    RunFrames();
    chair->UpdateJointMotion(true);
    const ConfigurableJoint& joint = *chair->GetComponent<ConfigurableJoint>();
    EXPECT_EQ(joint.Motion()[Axis::Y], JointMotion::Limited);
    EXPECT_EQ(joint.AngularMotion()[Axis::Z], JointMotion::Limited);
    EXPECT_EQ(joint.LinearDrive()[Axis::X].spring, 300);
    EXPECT_EQ(joint.AngularDrive()[Axis::X].spring, 10);
    // Left free, the chair would drift 1 m and turn 1.5 rad in the half second that follows.
    chair->Rigidbody()->SetVelocity({0, 0, 2});
    chair->Rigidbody()->SetAngularVelocity({0, 3, 0});
    RunSeconds(0.5f);
    EXPECT_LT(Distance(chair->Owner().Position(), Vec3(2, 5, 0)), 0.01f) << "held where it stood";
    EXPECT_LT(Angle(chair->Owner().Rotation(), IdentityRotation), 1);

    chair->UpdateJointMotion(false);
    EXPECT_EQ(joint.Motion()[Axis::Y], JointMotion::Free);
    EXPECT_EQ(joint.LinearDrive()[Axis::X].spring, 0);
    // The damper stays at 10 while the spring drops to 0, so the check on z below asks for 0.3 m
    // out of the 1 m that an undamped 2 m/s would cover.
    EXPECT_EQ(joint.LinearDrive()[Axis::X].damper, 10);
    chair->Rigidbody()->SetVelocity({0, 0, 2});
    RunSeconds(0.5f);
    EXPECT_GT(chair->Owner().Position().z, 0.3f) << "free again";
}

}  // namespace
}  // namespace fernwick
