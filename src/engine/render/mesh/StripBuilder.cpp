/*
 * Builds triangle strips around a stored row of points and hands them to a MeshData. Add collects
 * the points, and either build method lays down a fixed number of vertices for each one, point
 * after point. Finish depends on that order, as it joins neighbouring points by index arithmetic
 * alone. The points stay after a build, so Clear has to come before a new row.
 */
#include "engine/render/mesh/StripBuilder.h"

namespace engine {

void StripBuilder::Add(const Point& point) {
    if (_points.empty() || !Approximately(_points.back().position, point.position)) _points.push_back(point);
}

void StripBuilder::BuildRibbon(Vec3 eye, MeshData& result) {
    _vertices.clear();
    for (size_t i = 0; i < _points.size(); ++i) {
        const Point& point = _points[i];
        const Vec3 toEye = Direction(point.position, eye);
        const Vec3 side = Normalized(Cross(TangentAt(i), toEye)) * point.width / 2.0f;
        _vertices.push_back({point.position - side, toEye, point.color.ToBytes(), {point.along, 0}});
        _vertices.push_back({point.position + side, toEye, point.color.ToBytes(), {point.along, 1}});
    }
    Finish(2, result);
}

void StripBuilder::BuildTube(int sides, MeshData& result) {
    _vertices.clear();
    Vec3 across;
    for (size_t i = 0; i < _points.size(); ++i) {
        const Point& point = _points[i];
        const Vec3 tangent = TangentAt(i);
        // Carrying the last ring's direction on keeps the tube from twisting.
        across = Normalized(ProjectOnPlane(across, tangent));
        // No direction is left over at the first point, or when the last one ran along the new
        // tangent, so any perpendicular starts afresh.
        if (IsZero(across)) across = Perpendicular(tangent);
        const Vec3 above = Cross(across, tangent);
        // The seam gets two vertices at one place, with v 0 and 1: 8 sides take 9 vertices a ring.
        for (int side = 0; side <= sides; ++side) {
            const float around = static_cast<float>(side) / sides;
            const Vec3 normal = across * std::cos(around * TwoPi) - above * std::sin(around * TwoPi);
            _vertices.push_back(
                {point.position + normal * point.width / 2.0f, normal, point.color.ToBytes(), {point.along, around}});
        }
    }
    Finish(sides + 1, result);
}

// Averages the directions into and out of the point. Where the row doubles straight back they
// cancel out, and the arriving one is used instead of normalizing a zero.
Vec3 StripBuilder::TangentAt(size_t index) const {
    const Vec3 here = _points[index].position;
    const Vec3 arriving = Direction(_points[index == 0 ? 0 : index - 1].position, here);
    const Vec3 leaving = Direction(here, _points[Min(index + 1, _points.size() - 1)].position);
    return IsZero(arriving + leaving) ? arriving : Normalized(arriving + leaving);
}

void StripBuilder::Finish(int verticesPerPoint, MeshData& result) {
    _indices.clear();
    for (uint32_t point = 0; point + 1 < _points.size(); ++point) {
        for (int i = 0; i + 1 < verticesPerPoint; ++i) {
            // With 2 vertices a point, the first quad becomes 0, 1, 3 and 0, 3, 2.
            const uint32_t here = point * verticesPerPoint + i;
            const uint32_t next = here + verticesPerPoint;
            _indices.insert(_indices.end(), {here, here + 1, next + 1, here, next + 1, next});
        }
    }
    static const VertexLayout Layout{{VertexAttribute::Position},
                                     {VertexAttribute::Normal},
                                     {VertexAttribute::Color, VertexFormat::UNorm8, 4},
                                     {VertexAttribute::TexCoord0, VertexFormat::Float32, 2}};
    result.SetVertices<Vertex>(Layout, _vertices);
    result.SetIndices(_indices);
}

}  // namespace engine
