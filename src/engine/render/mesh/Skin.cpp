#include "engine/render/mesh/Skin.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "engine/jobs/Jobs.h"

namespace engine {
namespace {

constexpr float FullWeight = 100;

/// Four floats in one register, on any processor.
using Lanes = float __attribute__((vector_size(16)));

struct Columns {
    static Columns Of(const Mat4& matrix, float weight) {
        Columns columns;
        std::memcpy(&columns, &matrix[0].x, sizeof columns);
        return {columns.x * weight, columns.y * weight, columns.z * weight, columns.w * weight};
    }

    Columns operator+(const Columns& other) const { return {x + other.x, y + other.y, z + other.z, w + other.w}; }
    Lanes Turn(const Vec3& v) const { return x * v.x + y * v.y + z * v.z; }

    Lanes x, y, z, w;
};

Vec3 ToVec3(Lanes lanes) { return {lanes[0], lanes[1], lanes[2]}; }

/// The box round where a matrix takes the box from `low` to `high`.
std::pair<Vec3, Vec3> Moved(const Mat4& matrix, Vec3 low, Vec3 high) {
    const Vec3 middle = (low + high) * 0.5f;
    const Vec3 half = (high - low) * 0.5f;
    const Vec3 moved = TransformPoint(matrix, middle);
    const Vec3 spread = Abs(Vec3(matrix[0])) * half.x + Abs(Vec3(matrix[1])) * half.y + Abs(Vec3(matrix[2])) * half.z;
    // Rounding in the bend and in the matrices themselves moves a vertex by far less than this.
    const float slack = 1e-4f * (1 + MaxComponent(Abs(moved)) + MaxComponent(spread));
    return {moved - spread - slack, moved + spread + slack};
}

/// Calls `each(vertex, values)` for every vertex with its `attributes`, read a run of vertices at a time so that each
/// attribute's format is looked at once for the run. One that the mesh lacks reads as zero.
template <size_t Count, class Each>
void ForEachVertex(const MeshData& data, const std::array<VertexAttribute, Count>& attributes, Each each) {
    constexpr int RunLength = 64;
    std::array<std::array<Vec4, RunLength>, Count> runs{};
    for (int start = 0; start < data.vertexCount; start += RunLength) {
        const auto length = static_cast<size_t>(Min(RunLength, data.vertexCount - start));
        for (size_t i = 0; i < Count; ++i) {
            const VertexAttributeDescriptor* descriptor = data.layout.Find(attributes[i]);
            if (!descriptor) continue;
            const ptrdiff_t stride = data.layout.Stride(descriptor->stream);
            const std::byte* first =
                data.streams[descriptor->stream].data() + start * stride + data.layout.Offset(descriptor->attribute);
            descriptor->Decode(first, stride, std::span(runs[i]).first(length));
        }
        for (size_t vertex = 0; vertex < length; ++vertex) {
            std::array<Vec4, Count> values;
            for (size_t i = 0; i < Count; ++i) values[i] = runs[i][vertex];
            each(start + static_cast<int>(vertex), values);
        }
    }
}

/// The attributes that a vertex's influences are read from, and what it reads as without weights.
constexpr std::array<VertexAttribute, 2> InfluenceAttributes{VertexAttribute::BlendIndices,
                                                             VertexAttribute::BlendWeight};
Vec4 WeightsOf(const MeshData& data, Vec4 stored) {
    return data.layout.Has(VertexAttribute::BlendWeight) ? stored : Vec4(1, 0, 0, 0);
}

}  // namespace

template <class LayOut>
void Skin::ReadMesh(LayOut&& layOut) const {
    // A model's mesh that the device already has has let its vertices go, and what is laid out here is all that
    // bending it needs: read again for this, they are let go again after, or each mesh that a later evening bends here
    // would hold its file's vertices for the rest of the game beside the device's copy and the skin's own.
    const bool held = _mesh.HoldsContents();
    layOut(_mesh.Contents());
    if (!held) _mesh.LetGoOfContents();
}

Skin::Skin(const Mesh& mesh)
    : _mesh(mesh),
      _boneCount(mesh.BindPoses().size()),
      _layout{{VertexAttribute::Position}, {VertexAttribute::Normal}} {
    const VertexAttributeDescriptor* direction = mesh.Layout().Find(VertexAttribute::TexCoord4);
    if (direction && direction->dimension == 3) _layout.Add({VertexAttribute::TexCoord4});
    _vectorsPerVertex = _layout.Attributes().size();
    MeasureReaches(mesh);
}

Skin::Influences Skin::InfluencesOf(Vec4 boneIndices, Vec4 boneWeights, size_t boneCount) {
    // As plain floats: a vector's own index is a switch on the component.
    const std::array<float, 4> bones{boneIndices.x, boneIndices.y, boneIndices.z, boneIndices.w};
    std::array<float, 4> weights{boneWeights.x, boneWeights.y, boneWeights.z, boneWeights.w};
    for (int i = 0; i < 4; ++i) {
        if (!(weights[i] > 0 && bones[i] >= 0 && bones[i] < boneCount)) weights[i] = 0;
    }
    // Heaviest first, and of equal weights the first stays first: the order in which the bones' matrices are added
    // up decides how the sum rounds.
    std::array order{0, 1, 2, 3};
    for (int i = 1; i < 4; ++i) {
        const int taken = order[i];
        int place = i;
        for (; place > 0 && weights[taken] > weights[order[place - 1]]; --place) order[place] = order[place - 1];
        order[place] = taken;
    }
    const float total = Dot(Vec4(weights[0], weights[1], weights[2], weights[3]), Vec4(1));
    Influences influences;
    int given = 0;
    for (int i = 1; i < 4 && weights[order[i]] > 0; ++i) {
        influences.weights[i] = static_cast<uint16_t>(std::lround(weights[order[i]] / total * WholeWeight));
        influences.bones[i] = static_cast<uint16_t>(bones[order[i]]);
        given += influences.weights[i];
    }
    // The heaviest takes what rounding left, so that the weights still add up to one whole.
    if (weights[order[0]] > 0) {
        influences.weights[0] = static_cast<uint16_t>(WholeWeight - given);
        influences.bones[0] = static_cast<uint16_t>(bones[order[0]]);
    }
    return influences;
}

void Skin::MeasureReaches(const Mesh& mesh) {
    ReadMesh([&](const MeshData& data) { MeasureReaches(mesh, data); });
}

void Skin::MeasureReaches(const Mesh& mesh, const MeshData& data) {
    std::vector<float> slack(data.vertexCount);
    for (const BlendShape& shape : mesh.BlendShapes()) {
        shape.ForEachDelta([&](uint32_t vertex, const Vec3& position, const Vec3&) {
            if (vertex >= slack.size()) throw std::out_of_range("A blend shape moves a vertex that is not there");
            slack[vertex] = Max(slack[vertex], Length(position));
            _shapeReach = Max(_shapeReach, slack[vertex]);
        });
    }
    _boneReaches.resize(_boneCount);
    _shapeSlack.resize(_boneCount + 1);
    const std::array attributes{InfluenceAttributes[0], InfluenceAttributes[1], VertexAttribute::Position};
    ForEachVertex(data, attributes, [&](int vertex, const std::array<Vec4, 3>& values) {
        const Influences influences = InfluencesOf(values[0], WeightsOf(data, values[1]), _boneCount);
        if (influences.weights[0] == 0) return;
        const Vec3 rest(values[2]);
        for (int i = 0; i < 4 && influences.weights[i] > 0; ++i) {
            const uint16_t bone = influences.bones[i];
            const Vec3 offset = TransformPoint(mesh.BindPoses()[bone], rest);
            _boneReaches[bone] = Max(_boneReaches[bone], Length(offset) + slack[vertex]);
            _shapeSlack[bone] = Max(_shapeSlack[bone], slack[vertex]);
        }
        if (influences.weights[0] == 0) _shapeSlack[_boneCount] = Max(_shapeSlack[_boneCount], slack[vertex]);
    });
    _reaches.clear();
    for (size_t bone = 0; bone < _boneReaches.size(); ++bone) {
        if (_boneReaches[bone] != 0) _reaches.push_back({static_cast<uint32_t>(bone), _boneReaches[bone]});
    }
    _reaches.shrink_to_fit();
}

// Room for exactly what there is, not what growing one at a time leaves: it is kept for as long as the mesh is drawn.
void Skin::LayOutRest(const MeshData& data) const {
    _rest.reserve(_vectorsPerVertex * data.vertexCount);
    const std::span attributes = _layout.Attributes();
    const auto lay = [&]<size_t Count>(std::array<VertexAttribute, Count> laid) {
        std::ranges::transform(attributes, laid.begin(), &VertexAttributeDescriptor::attribute);
        ForEachVertex(data, laid, [&](int, const std::array<Vec4, Count>& values) {
            for (const Vec4& value : values) _rest.emplace_back(value);
        });
    };
    if (attributes.size() == 3) {
        lay(std::array<VertexAttribute, 3>{});
    } else {
        lay(std::array<VertexAttribute, 2>{});
    }
    _restReady = true;
}

void Skin::LayOutInfluences(const MeshData& data) const {
    _influences.reserve(data.vertexCount);
    ForEachVertex(data, InfluenceAttributes, [&](int, const std::array<Vec4, 2>& values) {
        _influences.push_back(InfluencesOf(values[0], WeightsOf(data, values[1]), _boneCount));
    });
    _influencesReady = true;
}

const std::vector<Vec3>& Skin::Rest() const {
    std::call_once(_restLaidOut, [this] { ReadMesh([this](const MeshData& data) { LayOutRest(data); }); });
    return _rest;
}

const std::vector<Skin::Influences>& Skin::AllInfluences() const {
    std::call_once(_influencesLaidOut, [this] { ReadMesh([this](const MeshData& data) { LayOutInfluences(data); }); });
    return _influences;
}

const Skin::Triangles& Skin::AllTriangles() const {
    std::call_once(_trianglesLaidOut, [this] { ReadMesh([this](const MeshData& data) { LayOutTriangles(data); }); });
    return _triangles;
}

// Laid out on a worker as a body is about to be bruised, or on the painting's thread when it gets there first: each of
// the lists below is made with room for exactly what it holds, at once, rather than grown an element at a time.
void Skin::LayOutTriangles(const MeshData& data) const {
    const std::vector<Influences>& influences = AllInfluences();
    Triangles& laid = _triangles;
    const int indexCount = data.IndexCount();
    const auto triangleCount = static_cast<size_t>(indexCount / 3);
    laid.whole = indexCount % 3 != 0 ||
                 std::ranges::any_of(data.subMeshes, [](const SubMesh& sub) { return sub.firstIndex % 3 != 0; });
    // Each vertex's movers, as bits; a vertex's bones are those of its weights, or the count for none.
    const auto forEachMover = [&](const Influences& of, auto&& take) {
        for (int i = 0; i < 4 && (i == 0 || of.weights[i] > 0); ++i) take(of.weights[i] > 0 ? of.bones[i] : _boneCount);
    };
    std::vector<int> moverOf(_boneCount + 1, -1);
    size_t moverCount = 0;
    for (const Influences& of : influences) {
        forEachMover(of, [&](size_t bone) { moverCount += std::exchange(moverOf[bone], 0) < 0; });
    }
    std::ranges::fill(moverOf, -1);
    laid.movers.reserve(moverCount);
    std::vector<uint64_t> moversOfVertex(influences.size());
    for (size_t vertex = 0; vertex < influences.size(); ++vertex) {
        uint64_t movers = 0;
        forEachMover(influences[vertex], [&](size_t bone) {
            int& mover = moverOf[bone];
            if (mover < 0) {
                mover = static_cast<int>(laid.movers.size());
                laid.movers.push_back(static_cast<uint32_t>(bone));
            }
            if (mover < 64) movers |= uint64_t{1} << mover;
        });
        moversOfVertex[vertex] = movers;
    }
    laid.whole |= laid.movers.size() > 64;
    laid.corners.resize(triangleCount * 3);
    if (data.indexFormat == IndexFormat::UInt16) {
        const std::byte* narrow = data.indices.data();
        for (uint32_t& corner : laid.corners) {
            uint16_t index;
            std::memcpy(&index, std::exchange(narrow, narrow + sizeof index), sizeof index);
            corner = index;
        }
    } else {
        std::memcpy(laid.corners.data(), data.indices.data(), laid.corners.size() * sizeof(uint32_t));
    }
    // Each triangle's movers.
    std::vector<uint64_t> moversOfTriangle(laid.whole ? 0 : triangleCount);
    for (size_t triangle = 0; triangle < moversOfTriangle.size(); ++triangle) {
        const uint32_t* corners = &laid.corners[triangle * 3];
        if (corners[0] >= influences.size() || corners[1] >= influences.size() || corners[2] >= influences.size()) {
            laid.whole = true;
            break;
        }
        moversOfTriangle[triangle] =
            moversOfVertex[corners[0]] | moversOfVertex[corners[1]] | moversOfVertex[corners[2]];
    }
    if (laid.whole) {
        _trianglesReady = true;
        return;
    }
    // A group for each set of movers, in the order met, through a table of its own: neighbouring triangles mostly
    // share their movers, so it has twice as many slots as the places where they change. No set is empty, as every
    // vertex has a mover, so an empty slot holds none.
    size_t runs = 0;
    for (size_t triangle = 0; triangle < triangleCount; ++triangle) {
        runs += triangle == 0 || moversOfTriangle[triangle] != moversOfTriangle[triangle - 1];
    }
    struct Slot {
        uint64_t movers = 0;
        uint32_t group = 0;
    };
    std::vector<Slot> table(std::bit_ceil(Max<size_t>(2 * runs, 2)));
    const auto slotOf = [&](uint64_t movers) -> Slot& {
        size_t at = static_cast<size_t>((movers * 0x9E3779B97F4A7C15u) >> 32) & (table.size() - 1);
        while (table[at].movers != 0 && table[at].movers != movers) at = (at + 1) & (table.size() - 1);
        return table[at];
    };
    uint32_t groupCount = 0;
    for (size_t triangle = 0; triangle < triangleCount; ++triangle) {
        if (triangle > 0 && moversOfTriangle[triangle] == moversOfTriangle[triangle - 1]) continue;
        Slot& slot = slotOf(moversOfTriangle[triangle]);
        if (slot.movers == 0) slot = {moversOfTriangle[triangle], groupCount++};
    }
    laid.groups.resize(groupCount);
    for (const Slot& slot : table) {
        if (slot.movers == 0) continue;
        float slack = 0;
        for (uint64_t left = slot.movers; left; left &= left - 1) {
            slack = Max(slack, _shapeSlack[laid.movers[static_cast<size_t>(std::countr_zero(left))]]);
        }
        laid.groups[slot.group] = {slot.movers, Vec3(Infinity), Vec3(-Infinity), slack};
    }
    // Each group's box round the corners of its triangles, at rest.
    const std::vector<Vec3>& rest = Rest();
    laid.groupOf.resize(triangleCount);
    uint32_t group = 0;
    for (size_t triangle = 0; triangle < triangleCount; ++triangle) {
        if (triangle == 0 || moversOfTriangle[triangle] != moversOfTriangle[triangle - 1]) {
            group = slotOf(moversOfTriangle[triangle]).group;
        }
        Triangles::Group& into = laid.groups[group];
        for (size_t corner = 0; corner < 3; ++corner) {
            const Vec3& position = rest[laid.corners[triangle * 3 + corner] * _vectorsPerVertex];
            into.low = Min(into.low, position);
            into.high = Max(into.high, position);
        }
        laid.groupOf[triangle] = group;
    }
    _trianglesReady = true;
}

void Skin::LayOutForBending() const {
    FinishLayingOutAhead();
    if (IsLaidOutForBending()) return;
    // All from one reading of the file: the first holds the vertices while the others are laid out.
    ReadMesh([this](const MeshData&) {
        Rest();
        AllInfluences();
        AllTriangles();
    });
}

// The worker reads a snapshot of the mesh's contents, which nothing on this thread can take away or read again from
// the file meanwhile; the layout is the same as the first bend's own, done once whichever thread gets there first.
void Skin::LayOutAhead() const {
    if (IsLaidOutForBending() || !_ahead.job.IsEmpty()) return;
    _ahead.wasHeld = _mesh.HoldsContents();
    _ahead.contents = _mesh.Snapshot();
    _ahead.job = Jobs::Schedule([this, data = _ahead.contents.get()] {
        std::call_once(_restLaidOut, [&] { LayOutRest(*data); });
        std::call_once(_influencesLaidOut, [&] { LayOutInfluences(*data); });
        std::call_once(_trianglesLaidOut, [&] { LayOutTriangles(*data); });
    });
    Jobs::Kick();
}

void Skin::FinishLayingOutAhead() const {
    if (_ahead.job.IsEmpty()) return;
    std::exchange(_ahead.job, {}).Complete();
    _ahead.contents.reset();
    if (!_ahead.wasHeld) _mesh.LetGoOfContents();
}

Skin::~Skin() { _ahead.job.Complete(); }

size_t Skin::HeldBytes() const {
    FinishLayingOutAhead();
    return _rest.capacity() * sizeof(Vec3) + _influences.capacity() * sizeof(Influences) +
           _triangles.movers.capacity() * sizeof(uint32_t) + _triangles.groups.capacity() * sizeof(Triangles::Group) +
           (_triangles.groupOf.capacity() + _triangles.corners.capacity()) * sizeof(uint32_t);
}

void Skin::ApplyShapes(std::span<const BlendShape> shapes, std::span<const float> weights, MeshData& result) const {
    FinishLayingOutAhead();
    const auto bytes = std::as_bytes(std::span(Rest()));
    result.layout = _layout;
    result.vertexCount = _mesh.VertexCount();
    result.streams[0].assign(bytes.begin(), bytes.end());
    Vec3* vectors = reinterpret_cast<Vec3*>(result.streams[0].data());
    for (size_t shape = 0; shape < Min(shapes.size(), weights.size()); ++shape) {
        const float weight = weights[shape] / FullWeight;
        if (weight == 0) continue;
        shapes[shape].ForEachDelta([&](uint32_t vertex, const Vec3& position, const Vec3& normal) {
            vectors[vertex * _vectorsPerVertex] += position * weight;
            vectors[vertex * _vectorsPerVertex + 1] += normal * weight;
        });
    }
}

namespace {

/// The matrix that bends a vertex: its bones' in the palette, each by its weight, added up heaviest first.
template <class Weighted>
Columns Blended(const Weighted& influences, std::span<const Mat4> palette, float unit) {
    Columns blend = Columns::Of(palette[influences.bones[0]], influences.weights[0] * unit);
    for (int i = 1; i < 4 && influences.weights[i] > 0; ++i) {
        blend = blend + Columns::Of(palette[influences.bones[i]], influences.weights[i] * unit);
    }
    return blend;
}

}  // namespace

void Skin::Deform(std::span<const Mat4> palette, std::span<const BlendShape> shapes, std::span<const float> weights,
                  MeshData& result) const {
    LayOutForBending();
    ApplyShapes(shapes, weights, result);
    Vec3* vectors = reinterpret_cast<Vec3*>(result.streams[0].data());
    for (const Influences& influences : AllInfluences()) {
        Vec3* vertex = std::exchange(vectors, vectors + _vectorsPerVertex);
        if (influences.weights[0] == 0) continue;
        const Columns blend = Blended(influences, palette, 1 / WholeWeight);
        vertex[0] = ToVec3(blend.Turn(vertex[0]) + blend.w);
        for (size_t i = 1; i < _vectorsPerVertex; ++i) vertex[i] = ToVec3(blend.Turn(vertex[i]));
    }
}

void Skin::BendNear(std::span<const Mat4> palette, std::span<const BlendShape> shapes, std::span<const float> weights,
                    const Mat4& toBox, Vec3 low, Vec3 high, NearBend& result) const {
    LayOutForBending();
    const Triangles& laid = AllTriangles();
    const std::vector<Vec3>& rest = Rest();
    const std::vector<Influences>& influences = AllInfluences();
    const size_t triangleCount = laid.corners.size() / 3;
    const size_t vertexCount = influences.size();
    result.positions.resize(vertexCount);
    result.bent.assign(vertexCount, 0);
    // Room for every vertex at once: the corners near one box are more or fewer than those near the last, and a list
    // grown as they come would make room again at each bend that reaches more than any before it.
    result.corners.clear();
    result.corners.reserve(vertexCount);
    result.triangles.resize(triangleCount);

    if (laid.whole) {
        std::ranges::fill(result.triangles, 1);
        std::ranges::fill(result.bent, 1);
        for (uint32_t vertex = 0; vertex < vertexCount; ++vertex) result.corners.push_back(vertex);
    } else {
        // The shapes move each vertex by at most their weights' share of the farthest that any one of them moves it.
        float shapesWeight = 0;
        for (size_t shape = 0; shape < Min(shapes.size(), weights.size()); ++shape) {
            shapesWeight += Abs(weights[shape]) / FullWeight;
        }
        result.movers.resize(laid.movers.size());
        for (size_t i = 0; i < laid.movers.size(); ++i) {
            const uint32_t bone = laid.movers[i];
            result.movers[i] = bone < palette.size() ? toBox * palette[bone] : toBox;
        }
        // A bent vertex lies between where each of its bones alone would take it, so within the box round where they
        // take its group's box; and a triangle lies within the box round its corners.
        result.groups.resize(laid.groups.size());
        for (size_t i = 0; i < laid.groups.size(); ++i) {
            const Triangles::Group& group = laid.groups[i];
            const float shaped = group.shapeSlack * shapesWeight;
            Vec3 reachLow(Infinity), reachHigh(-Infinity);
            for (uint64_t left = group.movers; left; left &= left - 1) {
                const auto [moverLow, moverHigh] = Moved(result.movers[static_cast<size_t>(std::countr_zero(left))],
                                                         group.low - shaped, group.high + shaped);
                reachLow = Min(reachLow, moverLow);
                reachHigh = Max(reachHigh, moverHigh);
            }
            result.groups[i] =
                glm::all(glm::lessThanEqual(reachLow, high)) && glm::all(glm::greaterThanEqual(reachHigh, low));
        }
        for (size_t triangle = 0; triangle < triangleCount; ++triangle) {
            const bool near = result.groups[laid.groupOf[triangle]];
            result.triangles[triangle] = near;
            if (!near) continue;
            for (size_t corner = 0; corner < 3; ++corner) {
                const uint32_t vertex = laid.corners[triangle * 3 + corner];
                if (!std::exchange(result.bent[vertex], 1)) result.corners.push_back(vertex);
            }
        }
    }

    // As the whole mesh is bent: the rest pose, each shape in turn, then the bones.
    for (const uint32_t vertex : result.corners) result.positions[vertex] = rest[vertex * _vectorsPerVertex];
    if (!result.corners.empty()) {
        for (size_t shape = 0; shape < Min(shapes.size(), weights.size()); ++shape) {
            const float weight = weights[shape] / FullWeight;
            if (weight == 0) continue;
            shapes[shape].ForEachDelta([&](uint32_t vertex, const Vec3& position, const Vec3&) {
                if (vertex < vertexCount && result.bent[vertex]) result.positions[vertex] += position * weight;
            });
        }
    }
    for (const uint32_t vertex : result.corners) {
        if (influences[vertex].weights[0] == 0) continue;
        const Columns blend = Blended(influences[vertex], palette, 1 / WholeWeight);
        result.positions[vertex] = ToVec3(blend.Turn(result.positions[vertex]) + blend.w);
    }
}

}  // namespace engine
