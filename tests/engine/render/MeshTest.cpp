#include <cstring>

#include "engine/jobs/Jobs.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/mesh/Primitives.h"
#include "engine/render/mesh/Skin.h"
#include "support/AllocationCounter.h"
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

/// Three components of one format, their bytes and what they read as.
template <class T>
void ExpectReadAndWrittenExactly(VertexFormat format, std::array<T, 3> stored, Vec4 read) {
    std::array<std::byte, 3 * sizeof(T)> bytes;
    std::memcpy(bytes.data(), stored.data(), sizeof bytes);
    const VertexAttributeDescriptor descriptor{VertexAttribute::Normal, format, 3};
    EXPECT_EQ(descriptor.Decode(bytes.data()), read) << static_cast<int>(format);
    std::array<std::byte, sizeof bytes> written{};
    descriptor.Encode(read, written.data());
    EXPECT_EQ(written, bytes) << static_cast<int>(format);

    // A run of two such vertices, a byte of something else after each.
    constexpr ptrdiff_t Stride = sizeof bytes + 1;
    std::array<std::byte, 2 * Stride> run{};
    for (int vertex = 0; vertex < 2; ++vertex) std::memcpy(&run[vertex * Stride], bytes.data(), sizeof bytes);
    std::array<Vec4, 2> values;
    descriptor.Decode(run.data(), Stride, values);
    EXPECT_EQ(values[0], read) << static_cast<int>(format);
    EXPECT_EQ(values[1], read) << static_cast<int>(format);
    std::array<std::byte, 2 * Stride> runWritten{};
    descriptor.Encode(values, runWritten.data(), Stride);
    EXPECT_EQ(runWritten, run) << static_cast<int>(format);
}

TEST(Mesh, EachFormatReadsAndWritesItsComponentsExactly) {
    using F = VertexFormat;
    ExpectReadAndWrittenExactly<float>(F::Float32, {1.5f, -2.25f, 3}, {1.5f, -2.25f, 3, 0});
    ExpectReadAndWrittenExactly<uint16_t>(F::Float16, {0x3E00, 0xC080, 0x3800}, {1.5f, -2.25f, 0.5f, 0});
    ExpectReadAndWrittenExactly<uint8_t>(F::UNorm8, {255, 0, 128}, {1, 0, 128 / 255.0f, 0});
    ExpectReadAndWrittenExactly<int8_t>(F::SNorm8, {127, -127, 0}, {1, -1, 0, 0});
    ExpectReadAndWrittenExactly<uint16_t>(F::UNorm16, {65535, 0, 1}, {1, 0, 1 / 65535.0f, 0});
    ExpectReadAndWrittenExactly<int16_t>(F::SNorm16, {32767, -32767, -16384}, {1, -1, -16384 / 32767.0f, 0});
    ExpectReadAndWrittenExactly<uint8_t>(F::UInt8, {7, 0, 255}, {7, 0, 255, 0});
    ExpectReadAndWrittenExactly<int8_t>(F::SInt8, {-3, 5, 127}, {-3, 5, 127, 0});
    ExpectReadAndWrittenExactly<uint16_t>(F::UInt16, {1000, 0, 65535}, {1000, 0, 65535, 0});
    ExpectReadAndWrittenExactly<int16_t>(F::SInt16, {-1000, 3, 32767}, {-1000, 3, 32767, 0});
    ExpectReadAndWrittenExactly<uint32_t>(F::UInt32, {100000, 0, 7}, {100000, 0, 7, 0});
    ExpectReadAndWrittenExactly<int32_t>(F::SInt32, {-100000, 3, 0}, {-100000, 3, 0, 0});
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

TEST(Mesh, ASkinBendsByWeightsThatAddUpToOneAndShapesToWithinAStepOfTheirOffsets) {
    MeshData data;
    data.Write(VertexAttribute::Position, std::vector<Vec3>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    data.Write(VertexAttribute::Normal, std::vector<Vec3>{Vector::Up, Vector::Up, Vector::Up});
    data.Write(VertexAttribute::BlendIndices, std::vector<Vec4>{{0, 1, 2, 0}, {2, 1, 0, 0}, {1, 0, 2, 0}});
    // Rounded to sixteen bits each, the last vertex's weights would add up to more than one; the second has none.
    data.Write(VertexAttribute::BlendWeight, std::vector<Vec4>{{1, 1, 1, 0}, {0, 0, 0, 0}, {0.3f, 0.5f, 0.2f, 0}});
    Mesh mesh(data);
    mesh.SetBindPoses({Mat4(1), Mat4(1), Mat4(1)});
    const Vec3 farthest(0.001f, -0.5f, 0.25f);
    const Vec3 small(0.0001f, 0.00003f, 0);
    mesh.SetBlendShapes({BlendShape("Lift", {{0, farthest, {0, 0.1f, 0}}, {1, small, {}}}), BlendShape("Idle", {})});
    ASSERT_EQ(mesh.BlendShapes()[0].DeltaCount(), 2u);
    EXPECT_NEAR(mesh.GetSkin().ShapeReach(), Length(farthest), 1e-4f);

    // Every bone moves the same way, so a vertex moves as far whatever its weights, if they add up to one.
    const Mat4 moved = Trs(Vec3(3, 0, 0), IdentityRotation);
    MeshData result;
    mesh.GetSkin().Deform(std::vector<Mat4>{moved, moved, moved}, mesh.BlendShapes(), std::vector<float>{100, 100},
                          result);
    const float step = 0.5f / 32767;
    const std::vector<Vec3> positions = result.Positions();
    EXPECT_TRUE(Near(positions[0], Vec3(3, 0, 0) + farthest, step));
    EXPECT_TRUE(Near(positions[1], Vec3(1, 0, 0) + small, step));
    EXPECT_TRUE(Near(positions[2], Vec3(3, 1, 0), 1e-6f));
    EXPECT_TRUE(Near(result.Normals()[0], Vec3(0, 1.1f, 0), 0.1f / 32767));
}

TEST(Mesh, ASkinLaysOutItsVerticesOnlyWhenItIsFirstShapedOrBent) {
    MeshData data = Primitives::Sphere(8);
    data.Write(VertexAttribute::BlendIndices, std::vector<Vec4>(data.vertexCount, Vec4(0, 1, 0, 0)));
    data.Write(VertexAttribute::BlendWeight, std::vector<Vec4>(data.vertexCount, Vec4(0.75f, 0.25f, 0, 0)));
    Mesh mesh(data);
    mesh.SetBindPoses({Mat4(1), Trs(Vec3(0, -2, 0), IdentityRotation)});
    mesh.SetBlendShapes({BlendShape("Puff", {{0, {0, 0.5f, 0}, {}}})});
    const Skin& skin = mesh.GetSkin();
    // The reaches are there at once: the renderer's bounds follow the bones from the first frame.
    EXPECT_GE(skin.BoneReaches()[1], 2.5f - 1e-4f);
    EXPECT_EQ(skin.HeldBytes(), 0u);

    MeshData result;
    skin.ApplyShapes(mesh.BlendShapes(), std::vector<float>{100}, result);
    const size_t rest = skin.HeldBytes();
    EXPECT_EQ(rest, 2 * sizeof(Vec3) * static_cast<size_t>(data.vertexCount));
    EXPECT_TRUE(Near(result.Positions()[0], data.Positions()[0] + Vec3(0, 0.5f, 0), 1e-4f));

    const Mat4 up = Trs(Vec3(0, 4, 0), IdentityRotation);
    skin.Deform(std::vector<Mat4>{Mat4(1), up}, mesh.BlendShapes(), std::vector<float>{0}, result);
    EXPECT_GT(skin.HeldBytes(), rest);
    EXPECT_TRUE(Near(result.Positions()[1], data.Positions()[1] + Vec3(0, 1, 0), 1e-3f));
}

TEST(Mesh, ASkinLaidOutAheadBendsExactlyAsOneLaidOutByItsFirstBend) {
    MeshData data = Primitives::Sphere(8);
    std::vector<Vec4> bones, weights;
    for (int vertex = 0; vertex < data.vertexCount; ++vertex) {
        bones.emplace_back(vertex % 3, (vertex + 1) % 3, 2, 0);
        weights.emplace_back(0.6f, 0.3f, 0.1f * float(vertex % 2), 0);
    }
    data.Write(VertexAttribute::BlendIndices, bones);
    data.Write(VertexAttribute::BlendWeight, weights);
    const std::vector<Mat4> bindPoses{Mat4(1), Trs(Vec3(0, -1, 0), IdentityRotation), Mat4(1)};
    const std::vector<Mat4> palette{Trs(Vec3(1, 0, 0), AngleAxis(0.3f, Vector::Up)),
                                    Trs(Vec3(0, 2, 0), AngleAxis(-1.1f, Vector::Forward)),
                                    Trs(Vec3(0, 0, -3), IdentityRotation)};
    Mesh ahead(data), first(data);
    for (Mesh* mesh : {&ahead, &first}) {
        mesh->SetBindPoses(bindPoses);
        mesh->SetBlendShapes({BlendShape("Puff", {{4, {0, 0.5f, 0}, {0, 0.1f, 0}}})});
    }
    ahead.GetSkin().LayOutAhead();
    Jobs::CompleteAll();
    EXPECT_TRUE(ahead.GetSkin().IsLaidOutForBending());
    EXPECT_FALSE(first.GetSkin().IsLaidOutForBending());

    MeshData fromAhead, fromFirst;
    ahead.GetSkin().Deform(palette, ahead.BlendShapes(), std::vector<float>{70}, fromAhead);
    first.GetSkin().Deform(palette, first.BlendShapes(), std::vector<float>{70}, fromFirst);
    EXPECT_EQ(fromAhead.streams[0], fromFirst.streams[0]);
    EXPECT_EQ(ahead.GetSkin().HeldBytes(), first.GetSkin().HeldBytes());
}

/// A rod 4 m long along y made of a sphere, a chain of bones along it, each moving the vertices by its place blended
/// with the next; those at the very top are moved by no bone, and a shape puffs the middle out. A rod of more than 64
/// bones has them in turn round each ring.
Mesh BentRod(int boneCount) {
    MeshData data = Primitives::Sphere(24);
    std::vector<Vec3> positions = data.Positions();
    std::vector<Vec4> bones, weights;
    for (size_t vertex = 0; vertex < positions.size(); ++vertex) {
        positions[vertex].y *= 4;
        const float along = (positions[vertex].y + 2) / 4 * float(boneCount - 1);
        // So many bones that each vertex has its own pair, in turn.
        const int first =
            boneCount > 64 ? static_cast<int>(vertex) % boneCount : Clamp(static_cast<int>(along), 0, boneCount - 1);
        const float share = Clamp01(along - float(first));
        const bool atRest = positions[vertex].y > 1.95f;
        bones.emplace_back(first, Min(first + 1, boneCount - 1), 0, 0);
        weights.push_back(atRest ? Vec4(0) : Vec4(1 - share, share, 0, 0));
    }
    data.Write(VertexAttribute::Position, positions);
    data.Write(VertexAttribute::BlendIndices, bones);
    data.Write(VertexAttribute::BlendWeight, weights);
    Mesh mesh(data);
    std::vector<Mat4> bindPoses;
    for (int bone = 0; bone < boneCount; ++bone) {
        bindPoses.push_back(Trs(Vec3(0, 2 - 4 * float(bone) / float(boneCount - 1), 0), IdentityRotation));
    }
    mesh.SetBindPoses(bindPoses);
    std::vector<BlendShape::Delta> puff;
    for (uint32_t vertex = 0; vertex < positions.size(); ++vertex) {
        if (Abs(positions[vertex].y) < 0.5f) puff.push_back({vertex, positions[vertex] * Vec3(0.6f, 0, 0.6f), {}});
    }
    mesh.SetBlendShapes({BlendShape("Puff", puff)});
    return mesh;
}

// Bent only near a box, a skin bends the corners of every triangle that its whole bend puts within reach of the box,
// each to the bit, and leaves most of the rest alone; a mesh of more bones than it tells apart is bent whole.
TEST(Mesh, ASkinBentNearABoxBendsEveryTriangleThatTheWholeBendPutsInItToTheBit) {
    struct Case {
        const char* what;
        int bones;
        int vertex;  ///< The box is round where the whole bend puts this vertex, or round everything if negative.
        Vec3 reach;  ///< Half the box's size; and it lies this far aside.
        Vec3 aside;
        int fewest;  ///< Of the triangles kept, in hundredths.
        int most;
    };
    const Case cases[] = {
        {"a spot near the bent end", 12, 40, Vec3(0.05f), {}, 1, 15},
        {"a spot on the puffed middle", 12, 300, Vec3(0.05f), {}, 1, 10},
        {"a slab across the rod", 12, 300, {9, 0.05f, 9}, {}, 1, 20},
        {"a spot beside it all", 12, 300, Vec3(0.05f), {20, 0, 0}, 0, 0},
        {"a box round it all", 12, -1, Vec3(50), {}, 100, 100},
        {"a spot on a rod of too many bones", 70, 40, Vec3(0.05f), {}, 100, 100},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        const Mesh mesh = BentRod(each.bones);
        const Skin& skin = mesh.GetSkin();
        // The rod curled as a chain of bones, each turned on the last, one of them stretched; the renderer's space
        // placed, turned and grown.
        std::vector<Mat4> palette;
        const float step = 4 / float(each.bones - 1);
        Mat4 chain = Trs(Vec3(0, -2 - step, 0), IdentityRotation);
        for (int bone = 0; bone < each.bones; ++bone) {
            chain = chain * Trs(Vec3(0, step, 0), AngleAxis(0.25f, Normalized(Vec3(0.2f, 0.3f, 1))),
                                Vec3(bone == 4 ? 1.5f : 1, 1, 1));
            palette.push_back(chain * mesh.BindPoses()[size_t(bone)]);
        }
        const Mat4 toBox = Trs(Vec3(1, 0, 1), AngleAxis(0.5f, Vector::Up), Vec3(1.2f));
        const std::vector<float> weights{60};
        MeshData whole;
        skin.Deform(palette, mesh.BlendShapes(), weights, whole);
        const std::vector<Vec3> bent = whole.Positions();
        const Vec3 middle = each.vertex < 0 ? Vec3() : TransformPoint(toBox, bent.at(size_t(each.vertex)));
        const Vec3 low = middle + each.aside - each.reach;
        const Vec3 high = middle + each.aside + each.reach;

        Skin::NearBend near;
        skin.BendNear(palette, mesh.BlendShapes(), weights, toBox, low, high, near);
        const MeshData& data = mesh.Contents();
        const int triangles = data.IndexCount() / 3;
        ASSERT_EQ(std::ssize(near.triangles), triangles);
        int kept = 0, inside = 0;
        for (int triangle = 0; triangle < triangles; ++triangle) {
            Vec3 bottom(Infinity), top(-Infinity);
            for (int corner = 0; corner < 3; ++corner) {
                const Vec3 point = TransformPoint(toBox, bent[data.Index(triangle * 3 + corner)]);
                bottom = Min(bottom, point);
                top = Max(top, point);
            }
            const bool within = glm::all(glm::lessThanEqual(bottom, high)) && glm::all(glm::greaterThanEqual(top, low));
            inside += within;
            if (within) {
                ASSERT_TRUE(near.triangles[size_t(triangle)]) << "triangle " << triangle;
            }
            if (!near.triangles[size_t(triangle)]) continue;
            ++kept;
            for (int corner = 0; corner < 3; ++corner) {
                const uint32_t vertex = data.Index(triangle * 3 + corner);
                ASSERT_EQ(near.positions[vertex], bent[vertex]) << "vertex " << vertex;
            }
        }
        if (each.most > 0) {
            EXPECT_GT(inside, 0) << "the box holds some of the bent rod";
        }
        EXPECT_GE(kept * 100, each.fewest * triangles) << kept << " of " << triangles;
        EXPECT_LE(kept * 100, each.most * triangles) << kept << " of " << triangles;
    }
}

// A skin's first bend near a box lays it out with as much room made as another's, whatever the number of groups its
// triangles fall into; after it, a bend near any box of it makes none, however many more corners that one reaches.
TEST(Mesh, ASkinMakesRoomForBendingNearABoxOnceWhateverItsBonesAndBoxes) {
    std::vector<size_t> firstBends;
    for (const int bones : {6, 48}) {
        SCOPED_TRACE(bones);
        const Mesh mesh = BentRod(bones);
        const std::vector<Mat4> palette(size_t(bones), Mat4(1));
        const std::vector<float> weights{30};
        const Vec3 top = mesh.Contents().Positions()[0];
        const Skin& skin = mesh.GetSkin();
        Skin::NearBend near;
        const AllocationCounter first;
        skin.BendNear(palette, mesh.BlendShapes(), weights, Mat4(1), top - 0.01f, top + 0.01f, near);
        firstBends.push_back(first.Count());
        ASSERT_LT(std::ranges::count(near.triangles, 1), std::ssize(near.triangles) / 4);

        const AllocationCounter later;
        skin.BendNear(palette, mesh.BlendShapes(), weights, Mat4(1), Vec3(-50), Vec3(50), near);
        EXPECT_EQ(later.Count(), 0u);
        EXPECT_EQ(std::ranges::count(near.triangles, 1), std::ssize(near.triangles));
    }
    EXPECT_EQ(firstBends[0], firstBends[1]);
}

}  // namespace
}  // namespace engine::test
