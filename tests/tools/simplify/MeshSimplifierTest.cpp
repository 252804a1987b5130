/*
 * Tests mesh simplification from the choice of a target index count to writing the result into a
 * glTF model. Most tests start from Grid, whose channels can be worked out from a vertex's
 * position, so that a surviving vertex can be checked without knowing its old index. Sources that
 * cannot be used must yield no mesh and one logged warning, which Warnings collects, while the
 * lower-level builders throw instead. The last test goes through ReplacePrimitive, Compact and
 * ReadPrimitives in that order.
 */
#include <gtest/gtest.h>
#include <tiny_gltf.h>

#include "engine/base/Log.h"
#include "simplify/GltfMeshes.h"
#include "simplify/MeshSimplifierUtility.h"

namespace simplify {
namespace {

using Utility = MeshSimplifierUtility;

/// A bumpy square of n by n quads, each vertex coloured, weighted to two bones and moved by one blend shape.
SimplifierMesh Grid(int n, bool withColors = true) {
    // There are (n + 1) * (n + 1) vertices, row by row, 0.1 apart. Red, the second bone's weight
    // and the blend shape's lift all grow with x alone, which later checks use to recover them
    // from the position.
    SimplifierMesh mesh;
    mesh.name = "Grid";
    for (int z = 0; z <= n; ++z) {
        for (int x = 0; x <= n; ++x) {
            const float height = 0.05f * std::sin(x * 0.7f) * std::cos(z * 0.5f);
            mesh.positions.emplace_back(x * 0.1f, height, z * 0.1f);
            mesh.normals.emplace_back(0, 1, 0);
            mesh.uvs[0].emplace_back(x / float(n), z / float(n), 0, 0);
            if (withColors) mesh.colors.emplace_back(x / float(n), z / float(n), 0.5f, 1);
            mesh.boneWeights.push_back({Vec4(0, 1, 0, 0), Vec4(1 - x / float(n), x / float(n), 0, 0)});
        }
    }
    mesh.uvDimensions[0] = 2;
    mesh.colorsAre8Bit = withColors;
    BlendShapeFrame frame;
    for (const Vec3& position : mesh.positions) frame.positions.emplace_back(0, position.x, 0);
    mesh.blendShapes.push_back({"Lift", {frame}});
    // Two sub-meshes: the near half and the far half.
    mesh.subMeshes.resize(2);
    for (int z = 0; z < n; ++z) {
        for (int x = 0; x < n; ++x) {
            // For n = 2, x = 1, z = 1 the corners are 4, 5, 7 and 8. The order a, c, b turns the
            // face upwards, in line with the normals.
            const uint32_t a = z * (n + 1) + x, b = a + 1, c = a + n + 1, d = c + 1;
            // The division drops the remainder: Grid(3) puts one row in the first sub-mesh and two
            // in the second, and Grid(1) leaves the first empty.
            auto& into = mesh.subMeshes[z < n / 2 ? 0 : 1];
            into.insert(into.end(), {a, c, b, b, c, d});
        }
    }
    return mesh;
}

/// Keeps the warnings that the simplifier logs.
struct Warnings {
    // Declared before the listener, so it is built first and destroyed last: the listener writes
    // to it through this. For the same reason a Warnings must stay where it was made.
    std::vector<std::string> lines;
    engine::LogListener listener{[this](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Warning) lines.emplace_back(line);
    }};
};

TEST(MeshSimplifier, TargetsWholeTrianglesWithinTheSource) {
    // The ratio is held between one triangle and the whole source: 0 and -1 give 3, 2 gives 300.
    // Between them, 0.51 * 300 = 153 is 51 whole triangles.
    const std::pair<float, int> cases[] = {{0, 3}, {0.5f, 150}, {0.51f, 153}, {1, 300}, {2, 300}, {-1, 3}};
    for (const auto& [ratio, target] : cases)
        EXPECT_EQ(Utility::CalculateTargetIndexCount(300, ratio), target) << ratio;
    // Two indices make no triangle, so here the minimum of 3 gives way to 0.
    EXPECT_EQ(Utility::CalculateTargetIndexCount(2, 1), 0);
}

TEST(MeshSimplifier, SaysWhatIsWrongWithASource) {
    SimplifierMesh unreadable = Grid(2);
    unreadable.readable = false;
    SimplifierMesh empty;
    SimplifierMesh noTriangles = Grid(2);
    // Two indices count as having no triangles, not as a count that 3 does not divide.
    noTriangles.subMeshes = {{0, 1}};
    SimplifierMesh ragged = Grid(2);
    ragged.subMeshes[1].push_back(0);
    const std::pair<const SimplifierMesh*, std::string> cases[] = {
        {nullptr, "Please select a mesh."},
        {&unreadable, "Selected mesh is not readable. Enable Read/Write on the source mesh import settings."},
        {&empty, "Selected mesh has no vertices."},
        {&noTriangles, "Selected mesh has no triangle indices."},
        {&ragged, "Mesh triangle index count is not divisible by 3."}};
    for (const auto& [mesh, message] : cases) {
        std::string error;
        EXPECT_FALSE(Utility::ValidateSourceMesh(mesh, error));
        EXPECT_EQ(error, message);
    }

    Warnings warnings;
    // Starts at -1 so that the 0 expected below proves that the refusal wrote it.
    float resultError = -1;
    EXPECT_FALSE(
        Utility::SimplifyMesh(&unreadable, 0.5f, 0.01f, 1, 1, 1, 1, false, false, false, false, false, resultError));
    EXPECT_EQ(resultError, 0);
    ASSERT_EQ(warnings.lines.size(), 1u);
    EXPECT_EQ(warnings.lines[0], "Mesh simplification skipped: " + cases[1].second);
}

TEST(MeshSimplifier, KeepsEveryChannelOfTheVerticesThatStay) {
    const SimplifierMesh source = Grid(16);
    float resultError = 0;
    const auto result =
        Utility::SimplifyMesh(&source, 0.25f, 0.05f, 1, 1, 0.5f, 0.5f, false, false, false, false, false, resultError);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->name, "Grid_LOD");
    ASSERT_EQ(result->subMeshes.size(), 1u);
    // Half the source's 1536 indices is 768, a looser bound than the 384 that a ratio of 0.25 aims
    // at.
    EXPECT_LT(result->subMeshes[0].size(), 16u * 16 * 6 / 2);
    EXPECT_FALSE(result->uses32BitIndices);
    EXPECT_TRUE(Utility::IsColor32Format(*result));
    ASSERT_EQ(result->colors.size(), result->positions.size());
    ASSERT_EQ(result->boneWeights.size(), result->positions.size());
    ASSERT_EQ(result->blendShapes.size(), 1u);
    ASSERT_EQ(result->blendShapes[0].frames[0].positions.size(), result->positions.size());
    for (int i = 0; i < result->VertexCount(); ++i) {
        // The grid's own layout tells which source vertex each one was.
        const Vec3 p = result->positions[i];
        // Colours pass through 8 bits: at x = 0.5, 0.3125 * 255 = 79.7 rounds to 80 and comes back
        // as 0.3137, not 0.3125.
        EXPECT_NEAR(result->colors[i].x, std::round(p.x / 1.6f * 255) / 255, 1e-5f);
        EXPECT_NEAR(result->boneWeights[i].weights.y, p.x / 1.6f, 1e-5f);
        EXPECT_NEAR(result->blendShapes[0].frames[0].positions[i].y, p.x, 1e-6f);
    }
    for (const uint32_t index : result->subMeshes[0]) EXPECT_LT(index, uint32_t(result->VertexCount()));
    // The last column lies at x = 1.6 and the one before it at 1.5, so the bounds must reach the
    // edge.
    EXPECT_GT(result->boundsMax.x, 1.5f);
}

TEST(MeshSimplifier, LeavesColoursOutOfAMeshThatHadNone) {
    const SimplifierMesh source = Grid(8, false);
    const std::vector<float> stream = Utility::ExtractAttributes(source, source.VertexCount());
    ASSERT_EQ(stream.size(), size_t(source.VertexCount()) * Utility::AttributeCount);
    // Floats 9 to 12 of a vertex's record hold its colour. A mesh without colours gets opaque
    // black there, and the result must not take that filler for real colours.
    EXPECT_EQ(std::vector<float>(stream.begin() + 9, stream.begin() + 13), (std::vector<float>{0, 0, 0, 1}));
    float resultError = 0;
    const auto result = Utility::SimplifyMeshSloppy(&source, 0.3f, 0.1f, true, resultError);
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->colors.empty());
    EXPECT_EQ(result->normals.size(), result->positions.size());
}

TEST(MeshSimplifier, RenormalisesInTheUpdateMode) {
    SimplifierMesh source = Grid(8);
    source.colorsAre8Bit = false;
    // Normals of length 3, tangents of length 2 and a w of 0.25 or -0.5 are all off, so that the
    // lengths of 1 and the w of 1 or -1 below cannot simply be copied from the source.
    for (Vec3& normal : source.normals) normal *= 3.0f;
    source.tangents.assign(source.positions.size(), Vec4(2, 0, 0, 0.25f));
    source.tangents[0].w = -0.5f;
    float resultError = 0;
    // Sparse and absolute are flags that this library would abort on: they must be dealt with before it sees them.
    const auto result =
        Utility::SimplifyMesh(&source, 0.5f, 0.02f, 1, 1, 1, 1, true, true, true, true, false, resultError);
    ASSERT_TRUE(result);
    EXPECT_FALSE(Utility::IsColor32Format(*result));
    for (int i = 0; i < result->VertexCount(); ++i) {
        EXPECT_NEAR(engine::Length(result->normals[i]), 1, 1e-5f);
        EXPECT_NEAR(engine::Length(Vec3(result->tangents[i])), 1, 1e-5f);
        EXPECT_TRUE(result->tangents[i].w == 1 || result->tangents[i].w == -1);
    }
}

TEST(MeshSimplifier, RefusesIndicesPastTheVertices) {
    SimplifierMesh source = Grid(4);
    // Grid(4) has 25 vertices, so 24 is the last valid index. The index count stays divisible by
    // 3, so only a look at the values finds this.
    source.subMeshes[0][4] = 999;
    Warnings warnings;
    float resultError = 0;
    EXPECT_FALSE(
        Utility::SimplifyMesh(&source, 0.5f, 0.01f, 1, 1, 1, 1, false, false, false, false, false, resultError));
    ASSERT_EQ(warnings.lines.size(), 1u);
    EXPECT_EQ(warnings.lines[0], "Mesh simplification failed for 'Grid': Source index 999 is out of range.");

    const std::vector<uint32_t> produced{0, 1, 7};
    // The inner catch checks the message, then throws again so that EXPECT_THROW still sees the
    // exception and its type.
    EXPECT_THROW(
        try { Utility::BuildSimplifiedMesh(Grid(1), produced, 3, false); } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Simplifier produced out-of-range vertex index 7.");
            throw;
        },
        std::runtime_error);
    EXPECT_THROW(Utility::BuildSimplifiedMeshFromUpdated(Grid(1), {}, {}, produced, 0, false), std::runtime_error);
}

TEST(MeshSimplifier, WidensTheIndicesPast65535Vertices) {
    for (const int vertices : {65535, 65536}) {
        SimplifierMesh source;
        source.positions.resize(vertices);
        std::vector<uint32_t> indices(vertices);
        // Each vertex is used once, so the result keeps the full count even if unused vertices are
        // dropped. The width follows that count: 65535 stays narrow and 65536 widens, though its
        // highest index is 65535.
        std::iota(indices.begin(), indices.end(), 0u);
        const SimplifierMesh result = Utility::BuildSimplifiedMesh(source, indices, vertices, false);
        EXPECT_EQ(result.uses32BitIndices, vertices > 65535) << vertices;
    }
}

TEST(MeshSimplifier, WritesAFileThatReadsBackTheSame) {
    tinygltf::Model model;
    model.meshes.emplace_back();
    model.meshes[0].name = "Body";
    model.meshes[0].primitives.emplace_back();
    // Blend shapes in glTF have no name of their own. By convention the mesh's extras list them,
    // and "Lift" is read back from here.
    model.meshes[0].extras = tinygltf::Value(tinygltf::Value::Object{
        {"targetNames", tinygltf::Value(tinygltf::Value::Array{tinygltf::Value(std::string("Lift"))})}});
    SimplifierMesh mesh = Grid(3);
    ReplacePrimitive(model, {0, 0, {}}, mesh);
    ReplacePrimitive(model, {0, 0, {}}, mesh);  // Leaves the first copy behind, for Compact to drop.
    Compact(model);
    EXPECT_EQ(model.buffers.size(), 1u);
    EXPECT_EQ(model.accessors.size(), 8u);  // Seven channels and the indices.

    const std::vector<GltfPrimitive> read = ReadPrimitives(model);
    ASSERT_EQ(read.size(), 1u);
    const SimplifierMesh& back = read[0].data;
    EXPECT_EQ(back.positions, mesh.positions);
    EXPECT_TRUE(back.colorsAre8Bit);
    EXPECT_EQ(back.blendShapes.at(0).name, "Lift");
    EXPECT_EQ(back.blendShapes[0].frames[0].positions, mesh.blendShapes[0].frames[0].positions);
    // Both sub-meshes go into one primitive: 18 + 36 = 54 indices.
    EXPECT_EQ(back.subMeshes.at(0).size(), mesh.subMeshes[0].size() + mesh.subMeshes[1].size());
    // Rows are four vertices wide, so vertex 5 has x = 1 and weights of 2/3 and 1/3, which shows a
    // mix-up that a vertex on one bone would hide.
    EXPECT_EQ(back.boneWeights.at(5).weights, mesh.boneWeights[5].weights);
}

}  // namespace
}  // namespace simplify
