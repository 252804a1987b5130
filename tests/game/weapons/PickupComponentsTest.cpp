/*
 * Checks small parts that sit on pickups: one passes a plant's place on to an avoidance agent, one
 * reports its kinds as flags, and one holds its pose to a reference. For the plant, the tests move
 * the articulation body and read what the agent was told. Small moves, sleep and a disabled agent
 * each hold the news back, while enabling or forcing an update passes it on without waiting for a
 * frame.
 */
#include "engine/navigation/AvoidanceAgent.h"
#include "engine/physics/ArticulationBody.h"
#include "game/weapons/WeaponsTest.h"
#include "game/weapons/pickups/CPC.h"
#include "game/weapons/pickups/PlantRVOAgent.h"
#include "game/weapons/pickups/SocketablePickup.h"

namespace fernwick {
namespace {

using namespace engine::test;

/// A pot on an articulation body that floats where it is put, for the guests to steer round.
class PlantObstacleTest : public WeaponsTest {
protected:
    SceneObject& Plant(int interval) {
        return Spawn(fmt::format(R"({{"position": [0, 1, 0], "components": {{
            "ArticulationBody": {{"mass": 2, "useGravity": false}}, "BoxCollider": {{"size": [0.3, 0.3, 0.3]}},
            "AvoidanceAgent": {{"radius": 0.3}}, "PlantRVOAgent": {{"updateInterval": {}, "useFastPosition": true}}}}}})",
                                 interval));
    }
    static void Move(SceneObject& plant, Vec3 by) {
        // Goes through the body, whose root sets where the plant stands, and keeps its rotation.
        ArticulationBody& body = *plant.GetComponent<ArticulationBody>();
        body.TeleportRoot(body.Position() + by, body.Rotation());
    }
    static Vec3 Seen(SceneObject& plant) { return plant.GetComponent<AvoidanceAgent>()->Position(); }
};

TEST_F(PlantObstacleTest, OnlyAMoveOfMoreThanACentimetreIsPassedOnAndFromTheNewPlace) {
    SceneObject& plant = Plant(1);
    RunSeconds(0.1f);
    const Vec3 start = Seen(plant);
    EXPECT_NEAR(Distance(start, {0, 1, 0}), 0, 1e-4f);
    Move(plant, {0.009f, 0, 0});
    RunSeconds(0.05f);
    EXPECT_EQ(Seen(plant), start) << "a centimetre or less is kept back";
    // 0.009 + 0.003 = 0.012 since the last place passed on: small moves add up, so a slow drift is
    // not lost.
    Move(plant, {0.003f, 0, 0});
    RunSeconds(0.05f);
    EXPECT_NEAR(Seen(plant).x, 0.012f, 1e-4f) << "past it, the new place";
    // The plant now stands at 0.021, but that is only 0.009 from what the agent was told.
    Move(plant, {0.009f, 0, 0});
    RunSeconds(0.05f);
    EXPECT_NEAR(Seen(plant).x, 0.012f, 1e-4f) << "measured from the last place passed on";
}

TEST_F(PlantObstacleTest, ASleepingPlantIsNotPassedOnAndADisabledAgentHearsNothing) {
    SceneObject& plant = Plant(3);
    RunSeconds(0.1f);
    const Vec3 start = Seen(plant);
    PlantRVOAgent& agent = *plant.GetComponent<PlantRVOAgent>();
    agent.DisableRVO();
    Move(plant, {0.2f, 0, 0});
    RunSeconds(0.2f);
    EXPECT_EQ(Seen(plant), start);
    agent.EnableRVO();
    EXPECT_NEAR(Seen(plant).x, 0.2f, 1e-4f) << "told at once when enabled";
    plant.GetComponent<ArticulationBody>()->Sleep();
    Move(plant, {0, 0, 0.3f});
    // The move may have woken the body, so it is put to sleep again before any frame runs.
    plant.GetComponent<ArticulationBody>()->Sleep();
    RunSeconds(0.1f);
    EXPECT_NEAR(Seen(plant).z, 0, 1e-4f) << "asleep, it is not passed on";
    agent.ForceUpdatePosition();
    EXPECT_NEAR(Seen(plant).z, 0.3f, 1e-4f) << "unless asked";
}

TEST_F(WeaponsTest, APlantWithoutItsBodyIsWarnedOf) {
    const ExpectedError warned("PlantRVOAgent on Fern requires ArticulationBody component");
    Spawn(R"({"name": "Fern", "components": {"AvoidanceAgent": {}, "PlantRVOAgent": {}}})");
}

TEST_F(WeaponsTest, ASocketablePickupReportsItsKinds) {
    const auto kinds = [](int flags) {
        return Spawn(fmt::format(R"({{"components": {{"SocketablePickup": {{"socketablePickupType": {}}}}}}})", flags))
            .GetComponent<SocketablePickup>()
            ->SocketablePickupType();
    };
    // The two kinds are the two lowest bits, and 1 + 2 = 3. All has every bit set, which a signed
    // int reads as -1.
    EXPECT_EQ(kinds(int(SocketablePickupType::Stick) | int(SocketablePickupType::Stone)), 3);
    EXPECT_EQ(kinds(int(SocketablePickupType::All)), -1);
}

TEST_F(WeaponsTest, APoseFollowerWithoutItsReferenceIsRefused) {
    try {
        Spawn(R"({"name": "Loose", "components": {"CPC": {}}})");
        // Reached only when the spawn did not throw. The message is matched by its end, so
        // whatever leads up to it may vary.
        ADD_FAILURE() << "a pose follower without a reference was loaded";
    } catch (const ContentError& error) {
        EXPECT_TRUE(std::string(error.what()).ends_with("CPC.ref: CPC needs this setting")) << error.what();
    }
}

TEST_F(WeaponsTest, APoseFollowerKeepsItsPoseToItsReferenceAsTheReferenceTurns) {
    SceneObject& pair = Spawn(R"({"children": {
        "Ref": {"position": [1, 0, 0], "rotation": [0, 90, 0]},
        "Follower": {"position": [1, 0.5, 2], "rotation": [10, 0, 0], "components": {"CPC": {"ref": "../Ref"}}}}})");
    SceneObject& reference = *pair.Find("Ref");
    SceneObject& follower = *pair.Find("Follower");
    RunSeconds(0.05f);
    EXPECT_NEAR(Distance(follower.Position(), {1, 0.5f, 2}), 0, 1e-4f) << "kept where it was at first";
    // Taken before the turn: (0, 0.5, 2). A quarter turn about the vertical makes it (2, 0.5, 0),
    // so the follower should end at (3, 0.5, 0).
    const Vec3 offset = follower.Position() - reference.Position();
    reference.SetRotation(Euler(0, 180, 0));
    RunSeconds(0.05f);
    const Vec3 turned = Euler(0, 90, 0) * offset;
    EXPECT_NEAR(Distance(follower.Position(), reference.Position() + turned), 0, 1e-4f) << "its offset turns along";
    EXPECT_LT(Angle(follower.Rotation(), Euler(0, 90, 0) * Euler(10, 0, 0)), 0.1f);
}

}  // namespace
}  // namespace fernwick
