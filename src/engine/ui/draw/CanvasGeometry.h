#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {

class Texture;

/// What the UI shader makes of a quad. The numbers are the shader's.
enum class PaintKind { Shape = 0, Glyph = 1, AtlasSprite = 2, Texture = 3 };

/// The look of one quad.
struct Paint {
    PaintKind kind = PaintKind::Shape;
    Color start;                  ///< At the top, or on the left.
    Color end;                    ///< At the bottom, or on the right.
    bool horizontal = false;      ///< The colours run from left to right.
    Color border = Color::Clear;  ///< Shapes only.
    Vec2 halfSize;                ///< Shapes only.
    float radius = 0.0f;          ///< Of a shape's corners; for a glyph, the texels by which it is fattened.
    float borderWidth = 0.0f;     ///< Shapes only.
    float blur = 0.0f;            ///< Width of the soft edge: units for a shape, texels for a glyph.
    Asset<Texture> texture;       ///< For PaintKind::Texture.
};

struct CanvasVertex {
    Vec3 position;
    Vec2 uv;  ///< Units from a shape's centre, texels in an atlas, or 0..1 in a texture.
    Vec4 color;
    Vec4 borderColor;
    Vec4 shape;  ///< Half size, radius, border width.
    Vec2 style;  ///< Kind, blur.
};

/// The triangles of one canvas, in batches of one kind of quad each (and of one texture from outside the atlases), so
/// that a software renderer may run only that kind's part of the shader for their pixels. A quad goes into the first
/// batch of its kind that is drawn no earlier than any quad before it that it overlaps: wherever two quads overlap,
/// the later still covers the earlier, drawn batch by batch or all in one. Masks and partial fills cut the quads
/// themselves.
class CanvasGeometry {
public:
    struct Batch {
        Asset<Texture> texture;
        int firstIndex = 0;
        int indexCount = 0;
        uint32_t kinds = 0;  ///< A bit for each PaintKind among its quads.

        bool Has(PaintKind kind) const { return (kinds >> static_cast<int>(kind) & 1) != 0; }
    };

    CanvasGeometry();

    void Clear();
    /// Lays the triangles out batch by batch, once the last quad is in.
    void Finish();

    /// While set, only the box around the triangles is kept, to the bit as a mesh of them would have it: each quad is
    /// cut as ever, and nothing is laid out or batched.
    void SetBoundsOnly(bool boundsOnly) { _boundsOnly = boundsOnly; }
    /// Around every vertex so far, kept or only measured; a point at the origin when there are none.
    Bounds VertexBounds() const { return _anyVertex ? Bounds::FromMinMax(_low, _high) : Bounds{}; }

    /// Where the quads and cuts that follow are given, and how opaque the quads are.
    void SetPlacement(const Mat4& toCanvas, float alpha);

    void AddQuad(const Rect& rect, const Rect& uv, const Paint& paint);
    /// A rounded rectangle, with room around it for its soft edge.
    void AddShape(const Rect& rect, Paint paint);

    /// Later quads keep only what lies on the left of the line, until `DropCuts` goes back to an earlier count.
    void PushCut(Vec2 from, Vec2 to);
    void PushMask(const Rect& rect);
    size_t CutCount() const { return _cuts.size(); }
    void DropCuts(size_t keptCount) { _cuts.resize(keptCount); }

    std::span<const CanvasVertex> Vertices() const { return _vertices; }
    std::span<const std::uint32_t> Indices() const { return _indices; }
    std::span<const Batch> Batches() const { return _batches; }

private:
    /// Keeps the canvas points with `Dot(normal, point) >= offset`.
    struct Cut {
        Vec2 normal;
        float offset = 0.0f;
    };

    struct Polygons;
    static Polygons& Scratch();
    /// A polygon emitted, until `Finish` lays out its triangles.
    struct Placed {
        Vec2 min;
        Vec2 max;
        std::uint32_t firstVertex = 0;
        std::uint32_t vertexCount = 0;
        size_t batch = 0;
    };

    template <class Vertex>
    static void ApplyCut(const Cut& cut, std::vector<Vertex>& polygon, std::vector<Vertex>& cutPolygon);
    /// What a quad adds to the box alone, cut as it would be, while only the box is kept.
    void MeasureQuad(const Rect& rect);
    void EmitPolygon(std::span<const CanvasVertex> polygon, const Paint& paint);
    size_t BatchOf(const Placed& placed, const Paint& paint);
    void AddFan(std::uint32_t first, std::uint32_t count);

    Mat4 _toCanvas;
    float _alpha = 1.0f;
    std::vector<Cut> _cuts;

    std::vector<CanvasVertex> _vertices;
    std::vector<std::uint32_t> _indices;
    std::vector<Batch> _batches;
    std::vector<Placed> _placed;
    bool _boundsOnly = false;
    bool _anyVertex = false;
    Vec3 _low{Infinity};
    Vec3 _high{-Infinity};
};

}  // namespace engine
