#include "engine/render/mesh/Mesh.h"
#include "engine/render/mesh/Primitives.h"
#include "support/Near.h"

namespace engine::test {
namespace {

TEST(Mesh, ValuesSurviveEveryFormatAndStream) {
    MeshData data = Primitives::Sphere(8);
    const std::vector<Vec3> normals = data.Normals();
    for (const VertexFormat format : {VertexFormat::Float16, VertexFormat::SNorm16, VertexFormat::SNorm8}) {
        data.ChangeLayout({{VertexAttribute::Color, VertexFormat::UNorm8, 4},
                           {VertexAttribute::Position, VertexFormat::Float32, 3, 2},
                           {VertexAttribute::Normal, format, 4}});
        for (size_t i = 0; i < normals.size(); ++i) EXPECT_TRUE(Near(data.Normals()[i], normals[i], 0.01f));
    }
    EXPECT_EQ(data.layout.Stride(0), 8);
    EXPECT_TRUE(Near(data.ComputeBounds().Size(), Vector::One));
}

TEST(Mesh, PrimitivesTurnTheWayTheirNormalsPoint) {
    for (const MeshData& shape :
         {Primitives::Quad(), Primitives::Disc(), Primitives::Cube(), Primitives::Sphere(), Primitives::Cylinder()}) {
        MeshData wound = shape;
        wound.RecalculateNormals();
        for (int i = 0; i < shape.IndexCount(); ++i) {
            const auto vertex = static_cast<int>(shape.Index(i));
            ASSERT_GT(Dot(wound.Get(VertexAttribute::Normal, vertex), shape.Get(VertexAttribute::Normal, vertex)),
                      0.9f);
        }
    }
}

TEST(Mesh, ASnapshotOrCopyIsUntouchedByLaterChanges) {
    Mesh mesh(Primitives::Quad());
    const std::shared_ptr<const MeshData> snapshot = mesh.Snapshot();
    const Mesh copy = mesh;
    mesh.Edit().Set(VertexAttribute::Position, 0, Vec4(7));
    EXPECT_EQ(mesh.Contents().Positions()[0], Vec3(7));
    EXPECT_EQ(snapshot->Positions()[0], Vec3(-0.5f, -0.5f, 0));
    EXPECT_EQ(copy.Contents().Positions()[0], Vec3(-0.5f, -0.5f, 0));
}

TEST(Mesh, IndicesWidenBeforeTheyReachTheStripMarker) {
    MeshData data;
    data.SetIndices(std::vector<uint32_t>{0, 1, 65534});
    EXPECT_EQ(data.indexFormat, IndexFormat::UInt16);
    data.SetIndices(std::vector<uint32_t>{0, 1, 65535});
    EXPECT_EQ(data.indexFormat, IndexFormat::UInt32);
    EXPECT_EQ(data.Index(2), 65535u);
}

}  // namespace
}  // namespace engine::test
