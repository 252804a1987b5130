#include "game/painting/core/BrushedTriangles.h"

#include <cstring>

#include "engine/render/renderers/Renderer.h"
#include "engine/render/renderers/SkinnedMeshRenderer.h"

namespace fernwick {

namespace {

/// Room made at the first gathering, for the corners of one point and for those of all: a brush's point on a body
/// reaches some tens of triangles, so the memory seldom has to grow later.
constexpr size_t CornersOfOnePoint = 384;
constexpr size_t CornersOfAll = 1536;

const VertexLayout CornerLayout{{VertexAttribute::Position, VertexFormat::Float32, 3},
                                {VertexAttribute::TexCoord0, VertexFormat::Float32, 2}};

/// Also for a segment of no length, which is a point.
float DistanceSquaredToSegment(Vec3 point, Vec3 from, Vec3 to) {
    const Vec3 along = to - from;
    const float t = Clamp01(Dot(point - from, along) / Max(Dot(along, along), 1e-12f));
    return DistanceSquared(point, from + along * t);
}

}  // namespace

BrushedTriangles::BrushedTriangles() { _mesh.SetName("BrushedTriangles"); }

int BrushedTriangles::TriangleCount(int segment) const {
    const std::vector<SubMesh>& subMeshes = _mesh.Contents().subMeshes;
    return segment >= 0 && segment < std::ssize(subMeshes) ? subMeshes[segment].indexCount / 3 : 0;
}

void BrushedTriangles::Gather(std::span<const Ref<Renderer>> renderers, int subMesh,
                              std::span<const BrushSegment> segments) {
    _segments = segments.first(Min(segments.size(), size_t{MaxSegments}));
    _subMesh = subMesh;
    _transform = Mat4(1);
    _placed = false;
    for (std::vector<Corner>& reached : _reached) reached.clear();
    // A box round each segment's reach, and round all of them, turns most triangles away before any distance.
    _low = Vec3(Infinity);
    _high = Vec3(-Infinity);
    for (size_t segment = 0; segment < _segments.size(); ++segment) {
        const BrushSegment& brush = _segments[segment];
        _boxes[segment] = {Min(brush.from, brush.to) - brush.radius, Max(brush.from, brush.to) + brush.radius};
        _low = Min(_low, _boxes[segment].first);
        _high = Max(_high, _boxes[segment].second);
    }
    for (Renderer* renderer : renderers) {
        if (!renderer || !InReach(renderer->WorldBounds())) continue;
        _lastMesh = nullptr;
        _lastSubMesh.reset();
        // A body's skin is bent only round the box, and its draws are then those that it hands over unbent. The bend
        // is read only within this gathering, so one is kept for every body that a thread paints: a body's first
        // spot makes no room for it once any other has been painted.
        thread_local Skin::NearBend nearBend;
        auto* skinned = dynamic_cast<SkinnedMeshRenderer*>(renderer);
        _near = skinned && skinned->BendNear(_low, _high, nearBend) ? &nearBend : nullptr;
        if (_near) {
            skinned->SubmitAhead(*this);
        } else {
            renderer->Submit(*this, {});
        }
    }
    _near = nullptr;
    Build();
}

void BrushedTriangles::GatherOneTriangle() {
    static constexpr BrushSegment Point{};
    _segments = std::span(&Point, 1);
    _subMesh = 0;
    _transform = Mat4(1);
    _placed = false;
    for (std::vector<Corner>& reached : _reached) reached.clear();
    _reached[0] = {{{0, 0, 0}, {0, 0}}, {{0.01f, 0, 0}, {0.01f, 0}}, {{0, 0.01f, 0}, {0, 0.01f}}};
    Build();
}

void BrushedTriangles::Build() {
    size_t total = 0;
    for (size_t segment = 0; segment < _segments.size(); ++segment) total += _reached[segment].size();
    MeshData& data = _mesh.Edit();
    if (data.streams[0].capacity() == 0) {
        data.streams[0].reserve(CornersOfAll * sizeof(Corner));
        data.indices.reserve(CornersOfAll * sizeof(uint16_t));
        data.subMeshes.reserve(MaxSegments);
    }
    data.layout = CornerLayout;
    data.vertexCount = static_cast<int>(total);
    for (std::vector<std::byte>& stream : data.streams) stream.clear();
    data.streams[0].resize(total * sizeof(Corner));
    // The device takes the highest 16-bit index as the end of a strip.
    const bool narrow = total < 0xFFFF;
    data.indexFormat = narrow ? IndexFormat::UInt16 : IndexFormat::UInt32;
    data.indices.resize(total * (narrow ? sizeof(uint16_t) : sizeof(uint32_t)));
    data.subMeshes.resize(_segments.size());

    Bounds bounds;
    std::byte* corners = data.streams[0].data();
    std::byte* indices = data.indices.data();
    uint32_t next = 0;
    for (size_t segment = 0; segment < _segments.size(); ++segment) {
        const std::vector<Corner>& reached = _reached[segment];
        data.subMeshes[segment] = {static_cast<int>(next), static_cast<int>(reached.size())};
        if (!reached.empty())
            std::memcpy(corners + next * sizeof(Corner), reached.data(), reached.size() * sizeof(Corner));
        for (const Corner& corner : reached) {
            if (next == 0) {
                bounds = {corner.position, {}};
            } else {
                bounds.Encapsulate(corner.position);
            }
            if (narrow) {
                const auto index = static_cast<uint16_t>(next);
                std::memcpy(indices + next * sizeof index, &index, sizeof index);
            } else {
                std::memcpy(indices + next * sizeof next, &next, sizeof next);
            }
            ++next;
        }
    }
    _mesh.SetLocalBounds(bounds);
}

bool BrushedTriangles::InReach(const Bounds& bounds) const {
    return std::ranges::any_of(_segments, [&](const BrushSegment& brush) { return InReach(bounds, brush); });
}

bool BrushedTriangles::InReach(const Bounds& bounds, const BrushSegment& brush) {
    const Vec3 low = Min(brush.from, brush.to) - brush.radius;
    const Vec3 high = Max(brush.from, brush.to) + brush.radius;
    return glm::all(glm::lessThanEqual(low, bounds.Max())) && glm::all(glm::greaterThanEqual(high, bounds.Min()));
}

void BrushedTriangles::LayOutAhead(std::span<const Ref<Renderer>> renderers, const BrushSegment& segment) {
    for (Renderer* renderer : renderers) {
        const auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(renderer);
        if (skinned && InReach(renderer->WorldBounds(), segment)) skinned->LayOutSkinAhead();
    }
}

void BrushedTriangles::Draw(const DrawCall& original) {
    // As a pass draws a renderer in another material: the sub-mesh asked for, and a sub-mesh offered again only once.
    const bool wanted = _subMesh == DrawCall::AllSubMeshes || _subMesh == original.subMesh;
    const bool repeated = original.mesh == _lastMesh && _lastSubMesh == original.subMesh && !original.range;
    if (!original.mesh || !wanted || repeated) return;
    _lastMesh = original.mesh;
    _lastSubMesh = original.subMesh;

    const MeshData& data = original.mesh->Contents();
    if (!_near) {
        const Mesh& posed = original.deformed && original.deformed->Has(VertexAttribute::Position) ? *original.deformed
                                                                                                   : *original.mesh;
        posed.Contents().ReadVec3(VertexAttribute::Position, _positions);
        if (posed.VertexCount() != data.vertexCount) return;
    }
    const std::span<const Vec3> positions = _near ? std::span(_near->positions) : std::span(_positions);
    if (positions.empty() || std::ssize(positions) != data.vertexCount) return;

    // The corners keep the space of the first draw, so that the brush places them in the world as the renderer does;
    // a later draw with another transform is brought into it.
    if (!std::exchange(_placed, true)) _transform = original.transform;
    const bool sameSpace = _transform == original.transform;
    const Mat4 intoSpace = sameSpace ? Mat4(1) : Inverse(_transform) * original.transform;

    SubMesh range{0, data.IndexCount()};
    if (original.range) {
        range = *original.range;
    } else if (original.subMesh != DrawCall::AllSubMeshes) {
        range = original.subMesh < std::ssize(data.subMeshes) ? data.subMeshes[original.subMesh] : SubMesh{};
    }
    range.firstIndex = Max(range.firstIndex, 0);
    const int end = Min(range.firstIndex + range.indexCount, data.IndexCount());

    // A mesh bent only near the segments has its few triangles' corners taken into the world as they are met.
    if (!_near) {
        _world.resize(positions.size());
        for (size_t vertex = 0; vertex < positions.size(); ++vertex) {
            _world[vertex] = TransformPoint(original.transform, positions[vertex]);
        }
    }
    const auto worldOf = [&](uint32_t vertex) {
        return _near ? TransformPoint(original.transform, positions[vertex]) : _world[vertex];
    };

    // A body's mesh has some thousands of corners, each read here once for every gathering: straight from the list,
    // in the width the mesh keeps them in.
    const std::byte* const indexBytes = data.indices.data();
    const bool narrowIndices = data.indexFormat == IndexFormat::UInt16;
    const auto indexAt = [&](int position) -> uint32_t {
        if (narrowIndices) {
            uint16_t index;
            std::memcpy(&index, indexBytes + size_t(position) * sizeof index, sizeof index);
            return index;
        }
        uint32_t index;
        std::memcpy(&index, indexBytes + size_t(position) * sizeof index, sizeof index);
        return index;
    };
    const auto vertexCount = static_cast<uint32_t>(positions.size());
    for (int i = range.firstIndex; i + 2 < end; i += 3) {
        if (_near && !_near->triangles[static_cast<size_t>(i / 3)]) continue;
        const uint32_t a = indexAt(i);
        const uint32_t b = indexAt(i + 1);
        const uint32_t c = indexAt(i + 2);
        if (a >= vertexCount || b >= vertexCount || c >= vertexCount) continue;
        const Vec3 worldA = worldOf(a);
        const Vec3 worldB = worldOf(b);
        const Vec3 worldC = worldOf(c);
        const Vec3 triangleLow = Min(Min(worldA, worldB), worldC);
        const Vec3 triangleHigh = Max(Max(worldA, worldB), worldC);
        const auto overlaps = [&](Vec3 boxLow, Vec3 boxHigh) {
            return triangleLow.x <= boxHigh.x && triangleLow.y <= boxHigh.y && triangleLow.z <= boxHigh.z &&
                   triangleHigh.x >= boxLow.x && triangleHigh.y >= boxLow.y && triangleHigh.z >= boxLow.z;
        };
        if (!overlaps(_low, _high)) continue;
        // Every point of the triangle lies within this much of its middle.
        const Vec3 middle = (worldA + worldB + worldC) / 3.0f;
        const float spread = std::sqrt(Max(Max(DistanceSquared(worldA, middle), DistanceSquared(worldB, middle)),
                                           DistanceSquared(worldC, middle)));
        for (size_t segment = 0; segment < _segments.size(); ++segment) {
            if (!overlaps(_boxes[segment].first, _boxes[segment].second)) continue;
            const BrushSegment& brush = _segments[segment];
            const float reach = brush.radius + spread;
            if (DistanceSquaredToSegment(middle, brush.from, brush.to) >= reach * reach) continue;
            std::vector<Corner>& reached = _reached[segment];
            if (reached.capacity() == 0) reached.reserve(CornersOfOnePoint);
            for (const uint32_t corner : {a, b, c}) {
                const Vec3 position = sameSpace ? positions[corner] : TransformPoint(intoSpace, positions[corner]);
                reached.push_back({position, Vec2(data.Get(VertexAttribute::TexCoord0, static_cast<int>(corner)))});
            }
        }
    }
}

}  // namespace fernwick
