#include "game/minigames/billiards/driver/BilliardSimulationDriver.h"
#include "game/minigames/billiards/driver/BilliardTableGeometry.h"
#include "support/EngineTest.h"
#include "support/Near.h"

namespace fernwick::test {
namespace {

using namespace engine::test;

/// A table 1 by 2 about (3, 5), its cushions 0.1 deep and their normals authored into it, but for the east one, whose
/// normal points out and whose box is mirrored; two pockets.
class BilliardTableGeometryTest : public EngineTest {
protected:
    BilliardTableGeometryTest() {
        const auto cushion = [](Vec3 at, Vec3 size, float yaw, std::string_view scale = "1") {
            return fmt::format(R"({{"position": [{}, 0.9, {}], "scale": {}, "components": {{
                "BoxCollider": {{"size": [{}, {}, {}]}}, "BilliardSideCollider": {{"normal": "Normal", "collider": "."}}}},
                "children": {{"Normal": {{"rotation": [0, {}, 0]}}}}}})",
                               at.x, at.z, scale, size.x, size.y, size.z, yaw);
        };
        table = Spawn(fmt::format(
            R"({{"components": {{
                "PersistentUpdateService": {{}}, "PersistentUpdateServiceInstaller": {{"persistentUpdateService": "."}},
                "DistanceCheckSystem": {{}}, "DistanceCheckSystemInstaller": {{"distanceCheckSystem": "."}},
                "BilliardTableGeometry": {{}}}},
            "children": {{
                "South": {}, "North": {}, "West": {}, "East": {},
                "Pocket1": {{"position": [2.5, 0.8, 4], "components": {{"DistanceCheckArea": {{}}, "BilliardAimArea": {{}}}}}},
                "Pocket2": {{"position": [3.5, 0.8, 6], "components": {{"DistanceCheckArea": {{}}, "BilliardAimArea": {{}}}}}}}}}})",
            cushion({3, 0, 3.95f}, {1, 0.1f, 0.1f}, 0), cushion({3, 0, 6.05f}, {1, 0.1f, 0.1f}, 180),
            cushion({2.45f, 0, 5}, {0.1f, 0.1f, 2}, 90), cushion({3.55f, 0, 5}, {0.1f, 0.1f, 2}, 90, "[-1, 1, 1]")));
        geometry = table->GetComponent<BilliardTableGeometry>();
    }

    Ref<SceneObject> table;
    Ref<BilliardTableGeometry> geometry;
};

// Each cushion becomes its face, pointing into the table whatever way it was authored or mirrored, and its body; the
// pockets are their areas' middles, and the bounds take in every face.
TEST_F(BilliardTableGeometryTest, BakesFacesBoxesPocketsAndBounds) {
    geometry->Bake(0.06f, 0.05f, 0.7f);
    ASSERT_TRUE(geometry->IsBaked());
    ASSERT_EQ(geometry->RailSegments().size(), 4u);
    struct Face {
        Vec2 normal;
        Vec2 middle;
        float length;
    };
    const Face faces[] = {{{0, 1}, {3, 4}, 1}, {{0, -1}, {3, 6}, 1}, {{1, 0}, {2.5f, 5}, 2}, {{-1, 0}, {3.5f, 5}, 2}};
    for (size_t i = 0; i < 4; ++i) {
        const BilliardRailSegment& face = geometry->RailSegments()[i];
        EXPECT_TRUE(Near(face.Normal, faces[i].normal, 1e-5f)) << i;
        EXPECT_TRUE(Near((face.Start + face.End) * 0.5f, faces[i].middle, 1e-4f)) << i;
        EXPECT_NEAR(face.Length, faces[i].length, 1e-4f) << i;
        EXPECT_FLOAT_EQ(face.Restitution, 0.7f);
        const BilliardRailBox& box = geometry->RailBoxes()[i];
        EXPECT_NEAR(box.HalfU, 0.05f, 1e-5f) << i;
        EXPECT_NEAR(box.HalfV, faces[i].length / 2, 1e-5f) << i;
    }
    ASSERT_EQ(geometry->Pockets().size(), 2u);
    EXPECT_TRUE(Near(geometry->Pockets()[1].Center, {3.5f, 6}, 1e-5f));
    EXPECT_FLOAT_EQ(geometry->Pockets()[1].CaptureRadius, 0.06f);
    const Rect& bounds = geometry->TableBounds();
    EXPECT_NEAR(bounds.x, 2.45f, 1e-4f);
    EXPECT_NEAR(bounds.y, 3.95f, 1e-4f);
    EXPECT_NEAR(bounds.width, 1.1f, 1e-4f);
    EXPECT_NEAR(bounds.height, 2.1f, 1e-4f);
}

// A polyline is lifted to one height and cut at its length, passing over repeated points.
TEST(BilliardPreviewPath, TrimsToItsLengthAndSkipsRepeatedPoints) {
    const std::vector<Vec2> points{{0, 0}, {0, 0}, {1, 0}, {1, 0}, {1, 2}};
    std::array<Vec3, 8> output{};
    EXPECT_EQ(BilliardSimulationDriver::TrimPath(points, 10, 0.9f, output), 3);
    EXPECT_TRUE(Near(output[2], {1, 0.9f, 2}));
    EXPECT_EQ(BilliardSimulationDriver::TrimPath(points, 1.5f, 0.9f, output), 3);
    EXPECT_TRUE(Near(output[1], {1, 0.9f, 0}));
    EXPECT_TRUE(Near(output[2], {1, 0.9f, 0.5f}));
    EXPECT_EQ(BilliardSimulationDriver::TrimPath(std::span(points).first(1), 1, 0.9f, output), 1);
    EXPECT_EQ(BilliardSimulationDriver::TrimPath({}, 1, 0.9f, output), 0);
}

}  // namespace
}  // namespace fernwick::test
