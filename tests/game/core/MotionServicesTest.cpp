#include "engine/jobs/Jobs.h"
#include "engine/physics/RigidBody.h"
#include "game/core/activity/IObjectActivity.h"
#include "game/core/follow/FollowSystem.h"
#include "game/core/jobs/UltimateJobManager.h"
#include "game/core/speed/PhysicVelocityHistory.h"
#include "game/core/speed/SpeedometerLocal.h"
#include "game/core/speed/SpeedometerSystem.h"
#include "support/EngineTest.h"
#include "support/Near.h"

namespace fernwick {
namespace {

using engine::test::Near;

struct MotionServicesTest : engine::test::EngineTest {
    SceneObject& services = Spawn(R"({"components": {
        "PersistentUpdateService": {}, "PersistentUpdateServiceInstaller": {"persistentUpdateService": "."},
        "SpeedometerSystem": {}, "SpeedometerInstaller": {"speedometerSystem": "."},
        "FollowSystem": {}, "FollowSystemInstaller": {"followSystem": "."}, "UltimateJobManager": {}}})");
};

TEST_F(MotionServicesTest, SpeedIsPerPhysicsStepAndTurningPerSecond) {
    SceneObject& carrier = SceneObject::Create("Carrier");
    SceneObject& object =
        Spawn(R"({"position": [5, 0, 0], "components": {"Speedometer": {}, "SpeedometerLocal": {}}})", &carrier);
    const auto meter = object.GetComponent<Speedometer>();
    const auto local = object.GetComponent<SpeedometerLocal>();
    RunFrames();
    EXPECT_EQ(meter->WorldLinearSpeed(), 0);

    carrier.SetPosition({0, 0.04f, 0});
    // In the world the object moves 0.04 up and 0.03 along z, which is 0.05 in all, but only 0.03
    // relative to its carrier. Per physics step of 0.02 seconds that makes 2.5 and 1.5, although
    // the frame itself lasts 0.05.
    object.SetLocalPose({{5, 0, 0.03f}, Euler(0, -5, 0)});
    Engine::Current().Step(0.05);
    EXPECT_NEAR(meter->WorldLinearSpeed(), 2.5f, 0.01f);
    EXPECT_NEAR(meter->LocalLinearSpeed(), 1.5f, 0.01f);
    // Turning is divided by the frame's time instead: 5 degrees in 0.05 seconds are 100 per
    // second.
    EXPECT_NEAR(meter->WorldAngularSpeed(), 100, 0.5f);
    EXPECT_TRUE(Near(meter->DirectionGlobal(), Vec3(0, 0.8f, 0.6f)));
    EXPECT_NEAR(local->WorldLinearSpeed(), 2.5f, 0.01f);
    // The local meter spreads the same 5 degrees over this step plus one frame of 1/60 second,
    // which gives about 75.
    EXPECT_NEAR(local->WorldAngularSpeed(), 5 / (0.05f + 1 / 60.0f), 0.5f);

    // A negated quaternion is the same rotation, so no turning may be reported. The origin speed
    // and the axis still hold the last real turn.
    object.SetLocalRotation(-object.LocalRotation());
    RunFrames();
    EXPECT_EQ(meter->WorldAngularSpeed(), 0);
    EXPECT_NEAR(meter->OriginAngularSpeed(), 100, 0.5f);
    EXPECT_TRUE(Near(meter->AxisAngularSpeed(), Vector::Down));
}

TEST_F(MotionServicesTest, SpeedometersKeepTheirOwnRecordsAsOthersLeave) {
    std::vector<Ref<Speedometer>> meters;
    for (int i = 0; i < 600; ++i) meters.push_back(SceneObject::Create("Prop").AddComponent<Speedometer>());
    RunFrames();
    // Each meter gets a speed equal to its own index, so a record mixed up with a neighbour's
    // shows at once.
    for (int i = 0; i < 600; ++i) meters[i]->Owner().SetPosition({i * Time::FixedStep, 0, 0});
    RunFrames();
    // Every third meter leaves and must read 0, while the others keep the speeds measured before.
    for (int i = 0; i < 600; i += 3) meters[i]->SetEnabled(false);
    for (int i = 0; i < 600; ++i) ASSERT_NEAR(meters[i]->WorldLinearSpeed(), i % 3 ? i : 0, 0.01f);

    services.GetComponent<SpeedometerSystem>()->EraseData();
    // Leaving after the data was erased must work too, and a meter that stays then reads 0.
    meters[1]->SetEnabled(false);
    EXPECT_EQ(meters[2]->WorldLinearSpeed(), 0);
}

struct Dozer final : Component, IObjectActivity {
    bool IsActive() const override { return awake; }
    void ActivateObject() override { awake = true; }
    bool awake = true;
};

TEST_F(MotionServicesTest, TheHistoryRemembersTheFastestOfTheLastFrames) {
    // Without gravity the speed set on the body is the whole of its velocity.
    SceneObject& object = Spawn(R"({"components": {"RigidBody": {"useGravity": false}, "SphereCollider": {}}})");
    Dozer& dozer = object.AddComponent<Dozer>();
    auto& history = object.AddComponent<PhysicVelocityHistory>();
    const auto fastestAfter = [&](std::initializer_list<float> speeds) {
        for (const float speed : speeds) {
            object.GetComponent<RigidBody>()->SetVelocity({speed, 0, 0});
            RunFrames();
        }
        return RoundToInt(history.FastestPhysicData().PhysicMagnitude());
    };
    // Nothing is recorded before Activate, so even 9 leaves the fastest at 0.
    EXPECT_EQ(fastestAfter({9}), 0);
    history.Activate();
    // The 8 has already dropped out of the window, while the 5 is still in it.
    EXPECT_EQ(fastestAfter({8, 2, 5, 1}), 5);
    // While the object reports itself inactive, the 9 is not taken in.
    dozer.awake = false;
    EXPECT_EQ(fastestAfter({9}), 5);
}

TEST_F(MotionServicesTest, FollowersCloseInAndTakeOnlyTheChosenAngles) {
    SceneObject& scene = Spawn(R"({"children": {
        "Target": {"position": [8, 0, 0], "rotation": [40, 90, 0]},
        "Idle": {"components": {"FollowScript": {"followTarget": "../Target"}}},
        "Marker": {"rotation": [10, 0, 20], "components": {"FollowScript": {"followTarget": "../Target",
            "positionOffset": [0, 4, 0], "isFollowPosition": true, "positionLerpFactor": 0.5,
            "isFollowRotation": true, "followYRotation": true, "rotationLerpFactor": 0.5}}}}})");
    SceneObject& marker = *scene.Find("Marker");
    RunFrames();
    // The goal is the target's place plus the offset, (8, 4, 0), and a factor of 0.5 goes half the
    // way. Only the y angle follows, from 0 to 45; x and z keep the marker's own 10 and 20.
    EXPECT_TRUE(Near(marker.Position(), Vec3(4, 2, 0)));
    EXPECT_LT(Angle(marker.Rotation(), Euler(10, 45, 20)), 0.1f);

    scene.Find("Idle")->SetActive(false);
    marker.GetComponent<FollowScript>()->DisableRotationLerp();
    RunFrames();
    EXPECT_LT(Angle(marker.Rotation(), Euler(10, 90, 20)), 0.1f);

    scene.Find("Target")->Destroy();
    RunFrames(3);
    // The second frame brought the marker to (6, 3, 0). After the target is destroyed it makes one
    // more half step towards (8, 4, 0) and then stays, however many frames follow.
    EXPECT_TRUE(Near(marker.Position(), Vec3(7, 3.5f, 0)));
}

struct Counter final : Object, IJobManageable {
    JobHandle ScheduleJob() override {
        // As many jobs must have finished as were scheduled before this one; the count goes up
        // only after the comparison.
        EXPECT_EQ(finished, scheduled++);
        return Jobs::Schedule([this] { ++finished; });
    }
    int scheduled = 0;
    int finished = 0;
};

TEST_F(MotionServicesTest, AManagedJobIsCompleteBeforeTheNextIsScheduled) {
    const auto manager = services.GetComponent<UltimateJobManager>();
    Counter counter;
    manager->Register(counter);
    // This counter dies at the end of the statement, so the manager is left with a registration
    // whose object is gone and must get past it.
    manager->Register(*std::make_unique<Counter>());
    RunFrames(5);
    manager->Unregister(counter);
    RunFrames();
    // Five frames ran five jobs; the frame after Unregister adds none.
    EXPECT_EQ(counter.finished, 5);
}

}  // namespace
}  // namespace fernwick
