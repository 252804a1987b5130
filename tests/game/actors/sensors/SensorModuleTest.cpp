#include "../ActorBodyTest.h"
#include "game/actors/sensors/SensorModuleBase.h"

namespace fernwick {
namespace {

/// A guest whose head, 1.6 m up, looks along +Z from the origin; the player stands somewhere at head height.
class Sensor : public ActorBodyTest {
protected:
    Sensor() {
        sensor = NewActor(R"("SensorModuleBase": {"fovLayerMask": ["Default", "Player"], "headTransform": "Head"})",
                          R"({"Head": {"position": [0, 1.6, 0]}})")
                     .GetModule<SensorModuleBase>();
        sensor->OnPlayerEnterArea.Add([this] { heard += "enter "; });
        sensor->OnPlayerExitArea.Add([this] { heard += "exit "; });
        sensor->OnPlayerDetected.Add([this] { heard += "detected "; });
        sensor->OnPlayerLost.Add([this] { heard += "lost "; });
        sensor->OnPlayerInArea.Add([this](float) { ++steps; });
        RunFrames();
    }

    void PlayerAt(float z) {
        player->SetPosition({0, 1.6f, z});
        RunSeconds(0.6f);
    }

    Ref<SensorModuleBase> sensor;
    std::string heard;
    int steps = 0;
};

TEST_F(Sensor, NoticesAPlayerCloseBehindButNotOneJustFarther) {
    sensor->SetModuleState(true);
    for (const auto& [z, detected] : {std::pair(-1.9f, true), {-2.1f, false}, {-1.9f, true}}) {
        PlayerAt(z);
        EXPECT_EQ(sensor->IsPlayerDetected, detected) << z;
        EXPECT_FALSE(sensor->IsPlayerInFOV());
    }
    EXPECT_EQ(heard, "enter detected lost detected ");
}

TEST_F(Sensor, SeesAPlayerInItsConeAsFarAsItsRayReachesAndNotThroughAWall) {
    sensor->SetModuleState(true);
    PlayerAt(9);
    EXPECT_TRUE(sensor->IsPlayerDetected && sensor->IsPlayerInFOV());
    PlayerAt(11);
    EXPECT_FALSE(sensor->IsPlayerDetected);
    PlayerAt(5);
    ASSERT_TRUE(sensor->IsPlayerDetected);

    Spawn(R"({"position": [0, 1.6, 3], "components": {"BoxCollider": {"size": [2, 2, 0.2]}}})");
    RunSeconds(0.6f);
    EXPECT_FALSE(sensor->IsPlayerDetected);
    player->SetPosition({5, 1.6f, 1});  // Well out of the cone: no ray is asked for, and none is needed.
    RunSeconds(0.6f);
    EXPECT_FALSE(sensor->IsPlayerInFOV());
}

TEST_F(Sensor, SensesNothingOutsideItsAreaAndLosesThePlayerOnLeaving) {
    PlayerAt(1);
    EXPECT_FALSE(sensor->IsPlayerDetected);
    EXPECT_EQ(steps, 0);
    sensor->SetModuleState(true);
    RunFrames();
    sensor->SetModuleState(false);
    EXPECT_EQ(heard, "enter detected exit lost ");
    EXPECT_FALSE(sensor->IsPlayerInArea || sensor->IsPlayerDetected);
}

TEST_F(Sensor, SwitchedOffAndOnItStillStepsOncePerFrame) {
    sensor->SetModuleState(true);
    sensor->SetEnabled(false);
    sensor->SetEnabled(true);
    steps = 0;
    RunFrames(10);
    // A step registered during a round may wait for the next one; registered twice it would come twenty times.
    EXPECT_GE(steps, 9);
    EXPECT_LE(steps, 10);
}

}  // namespace
}  // namespace fernwick
