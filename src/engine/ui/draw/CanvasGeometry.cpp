#include "engine/ui/draw/CanvasGeometry.h"

namespace engine {
namespace {

constexpr Vec2 Corners[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};

/// Units around a shape in which its edge can fade out, also on a canvas that is drawn small.
constexpr float EdgeRoom = 3.0f;

CanvasVertex Between(const CanvasVertex& from, const CanvasVertex& to, float t) {
    CanvasVertex vertex = from;
    vertex.position = Lerp(from.position, to.position, t);
    vertex.uv = Lerp(from.uv, to.uv, t);
    vertex.color = Lerp(from.color, to.color, t);
    return vertex;
}

Vec3 Between(Vec3 from, Vec3 to, float t) { return Lerp(from, to, t); }

Vec3 PositionOf(const CanvasVertex& vertex) { return vertex.position; }
Vec3 PositionOf(Vec3 position) { return position; }

}  // namespace

/// A quad as the cuts so far leave it, and the room to cut it again. They live only while one quad is cut, so the
/// canvases of a thread share them, with room for a dozen cuts: a canvas cut more deeply than before, such as a ring
/// that starts to fill, needs no new memory.
struct CanvasGeometry::Polygons {
    Polygons() {
        polygon.reserve(16);
        cut.reserve(16);
        corners.reserve(16);
        cutCorners.reserve(16);
    }

    std::vector<CanvasVertex> polygon;
    std::vector<CanvasVertex> cut;
    /// The same for the positions alone, while only the box is kept.
    std::vector<Vec3> corners;
    std::vector<Vec3> cutCorners;
};

CanvasGeometry::Polygons& CanvasGeometry::Scratch() {
    thread_local Polygons polygons;
    return polygons;
}

// Room for as many cuts in force at once as the scratch has for a quad: a mask's four and a ring's sector within it.
CanvasGeometry::CanvasGeometry() { _cuts.reserve(12); }

void CanvasGeometry::Clear() {
    _cuts.clear();
    _vertices.clear();
    _indices.clear();
    _batches.clear();
    _placed.clear();
    _anyVertex = false;
    _low = Vec3(Infinity);
    _high = Vec3(-Infinity);
}

void CanvasGeometry::SetPlacement(const Mat4& toCanvas, float alpha) {
    _toCanvas = toCanvas;
    _alpha = alpha;
}

void CanvasGeometry::AddQuad(const Rect& rect, const Rect& uv, const Paint& paint) {
    if (rect.IsEmpty() || Max(Max(paint.start.a, paint.end.a), paint.border.a) * _alpha <= 0.0f) return;

    if (_boundsOnly) return MeasureQuad(rect);
    const Vec4 fade(1.0f, 1.0f, 1.0f, _alpha);
    Polygons& polygons = Scratch();
    std::vector<CanvasVertex>& polygon = polygons.polygon;
    polygon.clear();
    for (const Vec2& corner : Corners) {
        polygon.push_back({
            .position = TransformPoint(_toCanvas, Vec3(rect.PointAt(corner), 0.0f)),
            .uv = uv.PointAt(corner),
            .color = Lerp(paint.start, paint.end, paint.horizontal ? corner.x : 1.0f - corner.y).ToVec4() * fade,
            .borderColor = paint.border.ToVec4() * fade,
            .shape = Vec4(paint.halfSize, paint.radius, paint.borderWidth),
            .style = Vec2(static_cast<float>(paint.kind), paint.blur),
        });
    }
    for (const Cut& cut : _cuts) ApplyCut(cut, polygons.polygon, polygons.cut);
    if (polygons.polygon.size() >= 3) EmitPolygon(polygons.polygon, paint);
}

void CanvasGeometry::MeasureQuad(const Rect& rect) {
    // The positions of the vertices that the quad would have, worked out as they are for it.
    Polygons& polygons = Scratch();
    std::vector<Vec3>& corners = polygons.corners;
    corners.clear();
    for (const Vec2& corner : Corners) corners.push_back(TransformPoint(_toCanvas, Vec3(rect.PointAt(corner), 0.0f)));
    for (const Cut& cut : _cuts) ApplyCut(cut, corners, polygons.cutCorners);
    if (corners.size() < 3) return;
    for (const Vec3& position : corners) {
        _low = Min(_low, position);
        _high = Max(_high, position);
    }
    _anyVertex = true;
}

void CanvasGeometry::AddShape(const Rect& rect, Paint paint) {
    if (rect.IsEmpty()) return;

    paint.kind = PaintKind::Shape;
    paint.halfSize = rect.Size() / 2.0f;
    paint.radius = Clamp(paint.radius, 0.0f, Min(paint.halfSize.x, paint.halfSize.y));
    const Rect quad = rect.Padded(paint.blur / 2.0f + EdgeRoom);
    AddQuad(quad, Rect::FromCenterSize(Vec2(0.0f), quad.Size()), paint);
}

void CanvasGeometry::PushCut(Vec2 from, Vec2 to) {
    const Vec2 start(TransformPoint(_toCanvas, Vec3(from, 0.0f)));
    const Vec2 along(TransformVector(_toCanvas, Vec3(to - from, 0.0f)));
    const float mirroring = Sign(Cross(Vec2(_toCanvas[0]), Vec2(_toCanvas[1])));
    const Vec2 normal = Vec2(-along.y, along.x) * mirroring;
    _cuts.push_back({normal, Dot(normal, start)});
}

void CanvasGeometry::PushMask(const Rect& rect) {
    PushCut(rect.Min(), rect.Min() + Vec2(1, 0));
    PushCut(rect.Min(), rect.Min() - Vec2(0, 1));
    PushCut(rect.Max(), rect.Max() - Vec2(1, 0));
    PushCut(rect.Max(), rect.Max() + Vec2(0, 1));
}

template <class Vertex>
void CanvasGeometry::ApplyCut(const Cut& cut, std::vector<Vertex>& polygon, std::vector<Vertex>& cutPolygon) {
    cutPolygon.clear();
    for (size_t index = 0; index < polygon.size(); ++index) {
        const Vertex& from = polygon[index];
        const Vertex& to = polygon[(index + 1) % polygon.size()];
        const float fromDepth = Dot(cut.normal, Vec2(PositionOf(from))) - cut.offset;
        const float toDepth = Dot(cut.normal, Vec2(PositionOf(to))) - cut.offset;
        if (fromDepth >= 0.0f) cutPolygon.push_back(from);
        if (fromDepth * toDepth < 0.0f) cutPolygon.push_back(Between(from, to, fromDepth / (fromDepth - toDepth)));
    }
    polygon.swap(cutPolygon);
}

void CanvasGeometry::EmitPolygon(std::span<const CanvasVertex> polygon, const Paint& paint) {
    // In the order in which the mesh would hold them, so that the box is the one it would find.
    for (const CanvasVertex& vertex : polygon) {
        _low = Min(_low, vertex.position);
        _high = Max(_high, vertex.position);
    }
    _anyVertex = true;

    Placed placed{.min = Vec2(polygon[0].position),
                  .max = Vec2(polygon[0].position),
                  .firstVertex = static_cast<std::uint32_t>(_vertices.size()),
                  .vertexCount = static_cast<std::uint32_t>(polygon.size())};
    for (const CanvasVertex& vertex : polygon) {
        placed.min = Min(placed.min, Vec2(vertex.position));
        placed.max = Max(placed.max, Vec2(vertex.position));
    }
    placed.batch = BatchOf(placed, paint);
    _placed.push_back(placed);
    _vertices.insert(_vertices.end(), polygon.begin(), polygon.end());
}

size_t CanvasGeometry::BatchOf(const Placed& placed, const Paint& paint) {
    // Boxes that only touch count as overlapping: a pixel on the line between them could be either's.
    size_t batch = 0;
    for (const Placed& other : _placed) {
        if (other.batch >= batch && glm::all(glm::lessThanEqual(other.min, placed.max)) &&
            glm::all(glm::lessThanEqual(placed.min, other.max))) {
            batch = other.batch;
        }
    }
    const uint32_t kind = 1u << static_cast<int>(paint.kind);
    const auto fits = [&](const Batch& candidate) {
        return candidate.kinds == kind && (paint.kind != PaintKind::Texture || candidate.texture == paint.texture);
    };
    while (batch < _batches.size() && !fits(_batches[batch])) ++batch;
    if (batch == _batches.size()) _batches.push_back({.texture = paint.texture, .kinds = kind});
    return batch;
}

void CanvasGeometry::Finish() {
    _indices.clear();
    if (_boundsOnly) return;
    for (size_t index = 0; index < _batches.size(); ++index) {
        Batch& batch = _batches[index];
        batch.firstIndex = static_cast<int>(_indices.size());
        for (const Placed& placed : _placed) {
            if (placed.batch == index) AddFan(placed.firstVertex, placed.vertexCount);
        }
        batch.indexCount = static_cast<int>(_indices.size()) - batch.firstIndex;
    }
}

void CanvasGeometry::AddFan(std::uint32_t first, std::uint32_t count) {
    for (std::uint32_t corner = 2; corner < count; ++corner) {
        _indices.insert(_indices.end(), {first, first + corner - 1, first + corner});
    }
}

}  // namespace engine
