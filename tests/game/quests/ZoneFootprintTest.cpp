#include "game/quests/tasks/DistanceCheckAreaZoneExtensions.h"
#include "game/spatial/distance/DistanceCheckArea.h"
#include "support/EngineTest.h"

namespace fernwick::test {
namespace {

using namespace engine::test;

struct Footprint {
    std::string_view form;
    Vec3 scale;
    float turn;  ///< Degrees about the vertical.
    Vec3 point;  ///< From the zone's middle, in metres of the world.
    bool inside;
};

class ZoneFootprint : public EngineTest, public testing::WithParamInterface<Footprint> {};

// Whether a point stands on a zone's footprint: the height never matters, the zone's turn and scale do.
TEST_P(ZoneFootprint, FollowsTheZonesFormTurnAndScaleButNotItsHeight) {
    const Footprint& it = GetParam();
    SceneObject& scene = Spawn(fmt::format(
        R"({{"components": {{"DistanceCheckSystem": {{}}, "DistanceCheckSystemInstaller": {{"distanceCheckSystem": "."}}}},
            "children": {{"Zone": {{"position": [3, 1, -2], "rotation": [0, {}, 0], "scale": [{}, {}, {}],
                "components": {{"DistanceCheckArea": {{"areaFormType": "{}"}}}}}}}}}})",
        it.turn, it.scale.x, it.scale.y, it.scale.z, it.form));
    const DistanceCheckArea& zone = *scene.Find("Zone")->GetComponent<DistanceCheckArea>();
    EXPECT_EQ(DistanceCheckAreaZoneExtensions::ContainsHorizontally(zone, Vec3(3, 1, -2) + it.point), it.inside);
}

INSTANTIATE_TEST_SUITE_P(
    , ZoneFootprint,
    testing::Values(
        // A box of 4 by 2 m: 2 m either way along x, 1 m along z, at any height.
        Footprint{"Box", {4, 1, 2}, 0, {1.99f, 0, 0.99f}, true}, Footprint{"Box", {4, 1, 2}, 0, {2.01f, 0, 0}, false},
        Footprint{"Box", {4, 1, 2}, 0, {0, 0, 1.01f}, false}, Footprint{"Box", {4, 1, 2}, 0, {1.5f, 30, -0.5f}, true},
        Footprint{"Box", {4, 1, 2}, 0, {1.5f, -9, -0.5f}, true},
        // Turned by 45 degrees, its corners lie along the axes.
        Footprint{"Box", {1, 1, 1}, 45, {0.63f, 0, 0}, true}, Footprint{"Box", {1, 1, 1}, 45, {0.55f, 0, 0.2f}, false},
        // A sphere of 6 m is a disc of 3 m round, whatever its height.
        Footprint{"Sphere", {6, 6, 6}, 0, {2.1f, 0, 2.1f}, true},
        Footprint{"Sphere", {6, 6, 6}, 0, {2.2f, 0, 2.2f}, false},
        Footprint{"Sphere", {6, 6, 6}, 0, {0, 40, 2.9f}, true},
        // Scaled unevenly it is an ellipse.
        Footprint{"Sphere", {4, 1, 2}, 0, {1.9f, 0, 0}, true}, Footprint{"Sphere", {4, 1, 2}, 0, {0, 0, 1.1f}, false}));

}  // namespace
}  // namespace fernwick::test
