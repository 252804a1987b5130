#include "engine/scene/Time.h"
#include "game/guests/stage/ActorPlayerPerformanceChecker.h"
#include "game/guests/stage/PlayerHandGeasturePerformance.h"
#include "support/EngineTest.h"

namespace fernwick::test {
namespace {

using namespace engine::test;

/// Two hands, each with its detector, and the wave that they make together. Each step the right hand moves by `step`.
class HandWaveTest : public EngineTest {
protected:
    HandWaveTest() {
        Spawn(R"({"components": {"PersistentUpdateService": {},
            "PersistentUpdateServiceInstaller": {"persistentUpdateService": "."}}})");
        SceneObject& player = Spawn(R"({"components": {"PlayerHandGeasturePerformance": {
                "playerHandGeastureDetectorLeft": "Left:PlayerHandGeastureDetector",
                "playerHandGeastureDetectorRight": "Right:PlayerHandGeastureDetector"}},
            "children": {"Left": {"components": {"PlayerHandGeastureDetector": {"detectDeltaY": 0.00005}}},
                         "Right": {"components": {"PlayerHandGeastureDetector": {"detectDeltaY": 0.00005}}}}})");
        _right = player.Find("Right");
        _wave = player.GetComponent<PlayerHandGeasturePerformance>();
        _wave->OnPlayerPerformed().Add([this](PerformanceType type) { _acts.push_back(type); });
    }

    /// Moves the right hand to and fro along `direction` at `speed` metres a second, for so many seconds.
    void Shake(Vec3 direction, float speed, float seconds) {
        float sign = 1;
        for (float time = 0; time < seconds; time += Time::DeltaTime()) {
            _right->SetPosition(_right->Position() + direction * (sign * speed * Time::DeltaTime()));
            if (Length(_right->Position()) > 0.1f) sign = -sign;
            RunFrames(1);
        }
    }
    long Count(PerformanceType type) const { return std::ranges::count(_acts, type); }

    Ref<SceneObject> _right;
    Ref<PlayerHandGeasturePerformance> _wave;
    std::vector<PerformanceType> _acts;
};

TEST_F(HandWaveTest, ASecondOfShakingUpAndDownStartsTheWaveWhichLastsWhileItDrainsAndEndsWithOneCalmDown) {
    Shake(Vector::Up, 1, 0.9f);
    EXPECT_TRUE(_acts.empty()) << "under a second is not yet a wave";
    Shake(Vector::Up, 1, 0.3f);
    EXPECT_TRUE(_wave->IsShaking());
    EXPECT_GE(Count(PerformanceType::HandShaking), 5) << "it is raised at every step";
    EXPECT_EQ(Count(PerformanceType::Default), 0);

    // Held still after 1.2 s of shaking: the 0.2 s above the second drain at three quarters of a second per second,
    // in 0.27 s.
    _acts.clear();
    RunSeconds(0.15f);
    EXPECT_TRUE(_wave->IsShaking());
    RunSeconds(0.2f);
    EXPECT_FALSE(_wave->IsShaking());
    EXPECT_EQ(Count(PerformanceType::Default), 1);
    RunSeconds(1);
    EXPECT_EQ(_acts.size(), size_t(Count(PerformanceType::HandShaking) + 1)) << "and nothing more once it is over";
}

TEST_F(HandWaveTest, AtMostFiveSecondsOfShakingAreStored) {
    Shake(Vector::Up, 1, 8);
    EXPECT_NEAR(_wave->ShakingTime(), 5, 0.01f);
    // Four seconds above the second take 5.3 s to drain.
    RunSeconds(5.1f);
    EXPECT_TRUE(_wave->IsShaking());
    RunSeconds(0.4f);
    EXPECT_FALSE(_wave->IsShaking());
}

TEST_F(HandWaveTest, AHandMovingFastButSidewaysOrSlowlyIsNoWave) {
    Shake(Vector::Right, 3, 2);
    Shake(Normalized(Vec3(1, 0.9f, 0)), 3, 2);
    Shake(Vector::Up, 0.3f, 2);
    EXPECT_TRUE(_acts.empty());
    EXPECT_EQ(_wave->ShakingTime(), 0);
}

class PerformanceCheckerTest : public EngineTest {};

// The audience's mark carries no settings: content may put it on a guest, but gives it nothing.
TEST_F(PerformanceCheckerTest, ContentPutsTheMarkOnAGuestWithNoSettings) {
    SceneObject& guest = Spawn(R"({"components": {"ActorPlayerPerformanceChecker": {}}})");
    EXPECT_TRUE(guest.GetComponent<ActorPlayerPerformanceChecker>());
    EXPECT_THROW(Spawn(R"({"components": {"ActorPlayerPerformanceChecker": {"delay": 1}}})"), ContentError);
}

}  // namespace
}  // namespace fernwick::test
