#include <cstring>

#include "engine/render/renderers/MeshRenderer.h"
#include "game/painting/core/BrushedTriangles.h"
#include "support/EngineTest.h"

namespace fernwick::test {
namespace {

using namespace engine::test;

/// A quad of two triangles, 2 m across, facing the camera 2 m ahead, and a sphere of 1 m beside it.
class Brushed : public EngineTest {
protected:
    Brushed() {
        quad = Spawn(R"({"position": [0, 0, 2], "scale": 2, "components": {
            "MeshRenderer": {"mesh": "primitives#quad", "material": "materials/people/skin"}}})")
                   .GetComponent<Renderer>();
        ball = Spawn(R"({"position": [3, 0, 2], "components": {
            "MeshRenderer": {"mesh": "primitives#sphere", "material": "materials/people/skin"}}})")
                   .GetComponent<Renderer>();
    }

    /// The corners of a segment's triangles, in the world.
    std::vector<Vec3> Corners(int segment) const {
        const MeshData& data = brushed.Triangles().Contents();
        std::vector<Vec3> corners;
        const SubMesh range = data.subMeshes.at(segment);
        for (int i = range.firstIndex; i < range.firstIndex + range.indexCount; ++i) {
            corners.push_back(
                TransformPoint(brushed.Transform(), Vec3(data.Get(VertexAttribute::Position, int(data.Index(i))))));
        }
        return corners;
    }

    Ref<Renderer> quad;
    Ref<Renderer> ball;
    BrushedTriangles brushed;
};

TEST_F(Brushed, KeepsTheTrianglesWithinReachOfEachSegmentEvenWhereNoCornerIs) {
    const BrushSegment segments[] = {
        {{0, 0, 2}, {0, 0, 2}, 0.05f},              // the middle, on the diagonal: both halves, no corner near
        {{0.8f, 0.8f, 2}, {0.8f, 0.8f, 2}, 0.05f},  // by one corner: at least the half that holds it
        {{0, 0, 1.9f}, {0, 0, 1.9f}, 0.05f},        // 10 cm in front: none
        {{-2, 0, 1.95f}, {0, 0, 1.95f}, 0.06f},     // a stroke that ends 5 cm in front of the middle: both
    };
    brushed.Gather(std::array{quad}, 0, segments);
    EXPECT_EQ(brushed.TriangleCount(0), 2);
    EXPECT_GE(brushed.TriangleCount(1), 1);
    EXPECT_EQ(brushed.TriangleCount(2), 0);
    EXPECT_EQ(brushed.TriangleCount(3), 2);
    EXPECT_EQ(brushed.TriangleCount(4), 0) << "no such segment";

    // In the quad's own space, placed by its transform, with its paint coordinates.
    EXPECT_EQ(brushed.Transform(), quad->Owner().LocalToWorld());
    for (const Vec3& corner : Corners(1)) {
        EXPECT_NEAR(Abs(corner.x), 1, 1e-5f);
        EXPECT_NEAR(Abs(corner.y), 1, 1e-5f);
        EXPECT_NEAR(corner.z, 2, 1e-5f);
    }
    const MeshData& data = brushed.Triangles().Contents();
    for (int vertex = 0; vertex < data.vertexCount; ++vertex) {
        const Vec4 uv = data.Get(VertexAttribute::TexCoord0, vertex);
        EXPECT_TRUE((uv.x == 0 || uv.x == 1) && (uv.y == 0 || uv.y == 1)) << uv.x << " " << uv.y;
    }
}

TEST_F(Brushed, TakesAFewOfAFineMeshAndGathersAfreshEachTime) {
    const int all = ball->Owner().GetComponent<MeshRenderer>()->SharedMesh()->TriangleCount();
    const BrushSegment onTop[] = {{{3, 0.5f, 2}, {3, 0.5f, 2}, 0.05f}};
    brushed.Gather(std::array{quad, ball}, DrawCall::AllSubMeshes, onTop);
    EXPECT_GT(brushed.TriangleCount(0), 0);
    EXPECT_LT(brushed.TriangleCount(0), all / 20);
    for (const Vec3& corner : Corners(0)) EXPECT_LT(Distance(corner, {3, 0.5f, 2}), 0.2f);

    ball->Owner().SetPosition({10, 0, 2});
    brushed.Gather(std::array{quad, ball}, DrawCall::AllSubMeshes, onTop);
    EXPECT_EQ(brushed.TriangleCount(0), 0);
    EXPECT_EQ(brushed.Triangles().VertexCount(), 0);
}

TEST_F(Brushed, ReadsAMeshWhoseCornersAreNumberedInEitherWidth) {
    const BrushSegment onTop[] = {{{3, 0.5f, 2}, {3, 0.5f, 2}, 0.05f}, {{2.3f, -0.2f, 2}, {2.6f, -0.2f, 2}, 0.1f}};
    brushed.Gather(std::array{ball}, DrawCall::AllSubMeshes, onTop);
    const std::array narrow{Corners(0), Corners(1)};
    ASSERT_FALSE(narrow[0].empty());
    ASSERT_FALSE(narrow[1].empty());

    // The same sphere with its corners kept as 32-bit numbers.
    MeshRenderer& renderer = *ball->Owner().GetComponent<MeshRenderer>();
    MeshData data = renderer.SharedMesh()->Contents();
    ASSERT_EQ(data.indexFormat, IndexFormat::UInt16);
    std::vector<uint32_t> wide(size_t(data.IndexCount()));
    for (int i = 0; i < data.IndexCount(); ++i) wide[size_t(i)] = data.Index(i);
    data.AllocateIndices(IndexFormat::UInt32, static_cast<int>(wide.size()));
    std::memcpy(data.indices.data(), wide.data(), wide.size() * sizeof(uint32_t));
    renderer.SetSharedMesh(std::make_shared<Mesh>(std::move(data)));

    brushed.Gather(std::array{ball}, DrawCall::AllSubMeshes, onTop);
    EXPECT_EQ(Corners(0), narrow[0]);
    EXPECT_EQ(Corners(1), narrow[1]);
}

}  // namespace
}  // namespace fernwick::test
