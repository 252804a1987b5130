/*
 * Checks that obstacles enter and leave the shared registry as they are switched on and off, and
 * that each reports its own movement from frame to frame. The fixture spawns the registry with its
 * installers before a test adds an obstacle.
 */
#include "game/actors/locomotion/Obstacle.h"
#include "game/actors/locomotion/Obstacles.h"
#include "support/EngineTest.h"
#include "support/Near.h"

namespace fernwick {
namespace {

using engine::test::Near;

struct ObstaclesTest : engine::test::EngineTest {
    SceneObject& services = Spawn(R"({"components": {
        "PersistentUpdateService": {}, "PersistentUpdateServiceInstaller": {"persistentUpdateService": "."},
        "Obstacles": {}, "ObstaclesInstaller": {"obstacles": "."}}})");
    // Initialised from services, so it must stay declared after it.
    Ref<Obstacles> registry = services.GetComponent<Obstacles>();
};

TEST_F(ObstaclesTest, ObstaclesAreListedOnceWhileEnabled) {
    const auto obstacle = Spawn(R"({"components": {"Obstacle": {"radius": 0.4}}})").GetComponent<Obstacle>();
    EXPECT_EQ(obstacle->Radius(), 0.4f);
    ASSERT_EQ(registry->List().size(), 1u);
    // The obstacle is already listed by being spawned; registering it by hand must not add a
    // second entry.
    registry->Register(*obstacle);
    EXPECT_EQ(registry->List().size(), 1u);

    obstacle->SetEnabled(false);
    EXPECT_TRUE(registry->List().empty());
    registry->Unregister(*obstacle);
    EXPECT_TRUE(registry->List().empty());
}

TEST_F(ObstaclesTest, VelocityIsTheMoveOfTheLastFrame) {
    const auto obstacle = Spawn(R"({"position": [2, 0, 1], "components": {"Obstacle": {}}})").GetComponent<Obstacle>();
    RunFrames();
    EXPECT_TRUE(Near(obstacle->Velocity(), {2, 0, 1})) << "it starts from the origin";
    RunFrames();
    EXPECT_TRUE(Near(obstacle->Velocity(), {}));
    obstacle->Owner().SetPosition({2, 0, 1.25f});
    // The move from z = 1 to z = 1.25 reads as 0.25, the plain difference of the two positions.
    RunFrames();
    EXPECT_TRUE(Near(obstacle->Velocity(), {0, 0, 0.25f}));
}

}  // namespace
}  // namespace fernwick
