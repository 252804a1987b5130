#pragma once

#include "engine/base/Color.h"
#include "engine/render/mesh/MeshData.h"

namespace engine {

/// Turns a row of points into a ribbon or a tube, with u running from 0 to 1 along it. It keeps its memory, so one
/// that is used every frame allocates nothing.
class StripBuilder {
public:
    struct Point {
        Vec3 position;
        float width = 0;
        Color color;
        float along = 0;
    };

    void Clear() { _points.clear(); }
    /// A point that lies on the last one is skipped.
    void Add(const Point& point);

    /// Flat, and turned towards the eye.
    void BuildRibbon(Vec3 eye, MeshData& result);
    void BuildTube(int sides, MeshData& result);

private:
    struct Vertex {
        Vec3 position;
        Vec3 normal;
        Color32 color;
        Vec2 uv;
    };

    Vec3 TangentAt(size_t index) const;
    void Finish(int verticesPerPoint, MeshData& result);

    std::vector<Point> _points;
    std::vector<Vertex> _vertices;
    std::vector<uint32_t> _indices;
};

}  // namespace engine
