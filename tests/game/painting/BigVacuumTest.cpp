/*
 * Runs a BigVacuumCleaner over a floor for some frames and watches the upper limit of its head's X
 * drive. The authored limit of 30 means that the head swings freely, and a limit near its present
 * tilt means that it is locked. Each test switches the machine on, gives its rays a few frames to
 * be answered, then takes away the floor or the power and expects 30 again.
 */
#include "game/painting/vacuum/BigVacuumCleaner.h"
#include "support/EngineTest.h"

namespace fernwick::test {
namespace {

using namespace engine::test;

/// A machine held still in the air, whose head hangs on a hinge with its mouth 2 cm above the floor.
class BigVacuum : public EngineTest {
protected:
    BigVacuum() {
        Spawn(R"({"components": {
            "PersistentUpdateService": {}, "PersistentUpdateServiceInstaller": {"persistentUpdateService": "."},
            "AsyncPhysicsQueryFactory": {}, "AsyncPhysicsQueryFactoryInstaller": {"asyncPhysicsQueryFactory": "."}}})");
        // The top of this box is at y = 0, so the mouths hang at 0.6 - 0.4 - 0.18 = 0.02 above it.
        Spawn(R"({"position": [0, -0.5, 0], "components": {"BoxCollider": {"size": [10, 1, 10]}}})");
        machine = Spawn(R"({"position": [0, 0.6, 0], "components": {
                "ArticulationBody": {"immovable": true}, "BoxCollider": {"size": 0.2},
                "BigVacuumCleaner": {"suckArticulationBody": "Head", "suckForceLayer": ["Default"],
                                     "suckPoints": ["Head/Left", "Head/Right"]}},
            "children": {"Head": {"position": [0, -0.4, 0], "components": {
                "ArticulationBody": {"mass": 1, "useGravity": false, "jointType": "Revolute", "axis": "X",
                                     "xDrive": {"lowerLimit": -30, "upperLimit": 30}}},
                "children": {"Left": {"position": [-0.1, -0.18, 0], "rotation": [90, 0, 0]},
                             "Right": {"position": [0.1, -0.18, 0], "rotation": [90, 0, 0]}}}}})")
                      .GetComponent<BigVacuumCleaner>();
        head = machine->Owner().Find("Head")->GetComponent<ArticulationBody>();
        RunFrames();
    }

    float UpperLimit() const { return head->Drive(Axis::X).upperLimit; }
    bool Sucking() {
        RaycastHit hit;
        return machine->IsSomethingSucking(hit);
    }

    Ref<BigVacuumCleaner> machine;
    Ref<ArticulationBody> head;
};

TEST_F(BigVacuum, LocksTheHeadOnceItsMouthIsSeenOnTheFloorAndLetsGoWhenOff) {
    machine->OnPressed();
    RunFrames(1);
    EXPECT_EQ(UpperLimit(), 30) << "the first rays are not answered yet";
    RunFrames(3);
    EXPECT_TRUE(Sucking());
    EXPECT_NEAR(UpperLimit(), head->JointPosition()[0], 0.5f) << "locked at its tilt";

    machine->OnUnpressed();
    RunFrames(2);
    EXPECT_EQ(UpperLimit(), 30);
}

TEST_F(BigVacuum, LiftedOffTheFloorItLetsGoAndSwitchedOffAndOnItSeesAgain) {
    machine->OnPressed();
    RunFrames(4);
    // Without this check the 30 below would prove nothing, since it is also the limit before
    // anything was locked.
    ASSERT_NE(UpperLimit(), 30);
    // Both mouths rise to 0.2 + 0.1 = 0.3 m above the floor, while the machine stays where it is
    // and switched on.
    machine->Owner().Find("Head/Left")->SetLocalPosition({-0.1f, 0.1f, 0});
    machine->Owner().Find("Head/Right")->SetLocalPosition({0.1f, 0.1f, 0});
    RunFrames(4);
    EXPECT_EQ(UpperLimit(), 30);

    // The right mouth is back at the floor before the machine is disabled, so only the missing
    // rays can keep the limit at 30.
    machine->Owner().Find("Head/Right")->SetLocalPosition({0.1f, -0.18f, 0});
    machine->SetEnabled(false);
    RunFrames(4);
    EXPECT_EQ(UpperLimit(), 30) << "disabled, it has no rays";
    machine->SetEnabled(true);
    RunFrames(4);
    EXPECT_TRUE(Sucking()) << "the one mouth that touches is enough";
    EXPECT_NE(UpperLimit(), 30);
}

}  // namespace
}  // namespace fernwick::test
