/*
 * Checks that both kinds of billboard copy the camera's orientation, forward and up, instead of
 * turning towards its position, and that a sign takes up a new camera once the first is destroyed.
 */
#include "game/hud/billboards/Billboard.h"
#include "support/EngineTest.h"

namespace fernwick {
namespace {

using Billboards = engine::test::EngineTest;

TEST_F(Billboards, SignsTurnTheWayTheCameraLooksAndFollowACameraThatReplacesIt) {
    SceneObject* eye = &Spawn(R"({"position": [1, 2, -3], "rotation": [20, 130, 0], "components": {"Camera": {}}})");
    const SceneObject& plain = Spawn(R"({"position": [4, 1, 2], "components": {"BasicBillboard": {}}})");
    const SceneObject& card =
        Spawn(R"({"prefab": "ui/world", "position": [-2, 1, 5], "components": {"Billboard": {}}})");
    RunFrames();
    for (const SceneObject* sign : {&plain, &card}) {
        EXPECT_LT(Distance(sign->Forward(), eye->Forward()), 1e-4f);
        EXPECT_LT(Distance(sign->Up(), eye->Up()), 1e-4f);
    }

    eye->Destroy();
    // A yaw of 270 degrees turns forward from +Z to -X, which is Left.
    eye = &Spawn(R"({"rotation": [0, 270, 0], "components": {"Camera": {}}})");
    RunFrames(2);
    EXPECT_LT(Distance(plain.Forward(), Vector::Left), 1e-4f);
}

}  // namespace
}  // namespace fernwick
