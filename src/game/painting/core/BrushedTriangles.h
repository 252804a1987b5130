#pragma once

#include "engine/render/mesh/Mesh.h"
#include "engine/render/mesh/Skin.h"
#include "engine/render/pipeline/DrawCall.h"
#include "game/core/Game.h"

namespace engine {
class Renderer;
}

namespace fernwick {

/// A stretch of a stroke: everything closer than the radius to the segment from one point to the other is in reach.
struct BrushSegment {
    Vec3 from;
    Vec3 to;
    float radius = 0;
};

/// The triangles of some renderers, in their present pose, that a brush's segments reach: a mesh of their corners in
/// the world with their paint coordinates, one sub-mesh for each segment, so that a brush drawn over a body fills the
/// few texels it can change rather than the whole of the body's paint. A triangle is left out only when no point of it
/// lies within reach. The memory is kept from one gathering to the next.
class BrushedTriangles final : private IDrawSink {
public:
    static constexpr int MaxSegments = 16;

    BrushedTriangles();

    /// Gathers anew, from the given sub-mesh of each renderer, or from all with `DrawCall::AllSubMeshes`. Segments
    /// past `MaxSegments` are left out.
    void Gather(std::span<const Ref<Renderer>> renderers, int subMesh, std::span<const BrushSegment> segments);

    /// Has the skins of those renderers that the segment may reach laid out for bending on a worker, ahead of the
    /// gathering that bends them: a body is bent here first when a brush's first point lands on it.
    static void LayOutAhead(std::span<const Ref<Renderer>> renderers, const BrushSegment& segment);

    /// One small triangle as the only segment, near the corner of the paint where the texture's first texels lie.
    void GatherOneTriangle();

    const Mesh& Triangles() const { return _mesh; }
    /// Takes the triangles into the world: that of the first renderer drawn.
    const Mat4& Transform() const { return _transform; }
    /// Of the segment's sub-mesh.
    int TriangleCount(int segment) const;

private:
    struct Corner {
        Vec3 position;
        Vec2 uv;
    };

    /// Whether any segment may reach into the box. A renderer's box holds all that it draws, so one that no segment
    /// reaches is not bent or looked through.
    bool InReach(const Bounds& bounds) const;
    static bool InReach(const Bounds& bounds, const BrushSegment& brush);
    /// Builds the mesh from the corners reached by each segment.
    void Build();
    void Draw(const DrawCall& draw) override;

    Mesh _mesh;
    Mat4 _transform{1};
    bool _placed = false;  ///< Whether a draw has given the transform yet.
    std::span<const BrushSegment> _segments;
    int _subMesh = 0;
    const Mesh* _lastMesh = nullptr;
    std::optional<int> _lastSubMesh;

    std::vector<Vec3> _positions;
    std::vector<Vec3> _world;
    std::array<std::pair<Vec3, Vec3>, MaxSegments> _boxes;  ///< Round each segment's reach.
    Vec3 _low;                                              ///< Round all of them.
    Vec3 _high;
    /// A skinned body is bent only near the segments: the renderer being drawn has bent these, or null.
    const Skin::NearBend* _near = nullptr;
    std::array<std::vector<Corner>, MaxSegments> _reached;
};

}  // namespace fernwick
