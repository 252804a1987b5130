#include "game/boss/nag/BossNagState.h"
#include "game/spatial/SpatialTest.h"
#include "support/Near.h"

namespace fernwick {
namespace {

using NagTarget = SpatialTest;

// Where the boss walks to nag a player on the stage: a point on the stage is pushed to its edge on his side, a margin
// beyond it; one off the stage stays.
TEST_F(NagTarget, KeepsOffTheStageOnTheBossesSide) {
    const DistanceCheckArea& round = NewArea("", {0, 0, 0}, Vec3(4));
    DistanceCheckArea& box = NewArea(R"("areaFormType": "Box")", {10, 0, 0}, {4, 1, 2});
    box.Owner().SetRotation(AngleAxis(90, Vector::Up));
    struct Case {
        const DistanceCheckArea* area;
        Vec3 target;
        Vec3 boss;
        Vec3 expected;
    };
    const std::vector<Case> cases{
        {&round, {3, 0.4f, 0}, {0, 0, -5}, {3, 0.4f, 0}},
        {&round, {1, 0.4f, 0}, {0, 0, -5}, {0, 0.4f, -2.3f}},
        {&round, {1, 0.4f, 0}, {0, 1, 0}, {2.3f, 0.4f, 0}},
        // Turned a quarter, the box's 4 m run along the world's z and its 2 m along x.
        {&box, {10.5f, 0, 1}, {20, 0, 0.5f}, {11.3f, 0, 1}},
        {&box, {10.5f, 0, 1}, {10, 0, -9}, {10.5f, 0, -2.3f}},
        {&box, {12, 0, 1}, {20, 0, 0}, {12, 0, 1}},
    };
    for (const Case& each : cases) {
        EXPECT_TRUE(test::Near(BossNagState::ClampTargetOutsideArea(each.target, each.boss, *each.area, 0.3f),
                               each.expected, 0.001f));
    }
}

}  // namespace
}  // namespace fernwick
