#include "engine/render/mesh/Skin.h"

#include <algorithm>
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
    const std::array attributes{InfluenceAttributes[0], InfluenceAttributes[1], VertexAttribute::Position};
    ForEachVertex(data, attributes, [&](int vertex, const std::array<Vec4, 3>& values) {
        const Influences influences = InfluencesOf(values[0], WeightsOf(data, values[1]), _boneCount);
        if (influences.weights[0] == 0) return;
        const Vec3 rest(values[2]);
        for (int i = 0; i < 4 && influences.weights[i] > 0; ++i) {
            const uint16_t bone = influences.bones[i];
            const Vec3 offset = TransformPoint(mesh.BindPoses()[bone], rest);
            _boneReaches[bone] = Max(_boneReaches[bone], Length(offset) + slack[vertex]);
        }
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

void Skin::LayOutForBending() const {
    FinishLayingOutAhead();
    if (_restReady && _influencesReady) return;
    // Both from one reading of the file: the first holds the vertices while the second is laid out.
    ReadMesh([this](const MeshData&) {
        Rest();
        AllInfluences();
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
    return _rest.capacity() * sizeof(Vec3) + _influences.capacity() * sizeof(Influences);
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

void Skin::Deform(std::span<const Mat4> palette, std::span<const BlendShape> shapes, std::span<const float> weights,
                  MeshData& result) const {
    LayOutForBending();
    ApplyShapes(shapes, weights, result);
    Vec3* vectors = reinterpret_cast<Vec3*>(result.streams[0].data());
    for (const Influences& influences : AllInfluences()) {
        Vec3* vertex = std::exchange(vectors, vectors + _vectorsPerVertex);
        if (influences.weights[0] == 0) continue;
        constexpr float Unit = 1 / WholeWeight;
        Columns blend = Columns::Of(palette[influences.bones[0]], influences.weights[0] * Unit);
        for (int i = 1; i < 4 && influences.weights[i] > 0; ++i) {
            blend = blend + Columns::Of(palette[influences.bones[i]], influences.weights[i] * Unit);
        }
        vertex[0] = ToVec3(blend.Turn(vertex[0]) + blend.w);
        for (size_t i = 1; i < _vectorsPerVertex; ++i) vertex[i] = ToVec3(blend.Turn(vertex[i]));
    }
}

}  // namespace engine
