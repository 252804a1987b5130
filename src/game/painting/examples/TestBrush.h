#pragma once

#include "engine/physics/Physics.h"
#include "game/painting/core/Painter.h"

namespace fernwick {

/// The least that a painter needs: it paints what it points at, in that object's own space.
class TestBrush final : public Painter {
public:
    static void Describe(Schema<TestBrush>& schema);

private:
    struct Point {
        Vec2 uv;
        Vec3 local;
    };

    void FixedUpdate() override;
    void Begin(BasePaintable& paintable);
    void Stroke(const Point& point);

    Asset<Material> _paintMaterial;
    LayerMask _targetLayers;
    float _drawDistance = 0;  ///< Metres.
    Color _color{1, 1, 1, 1};
    float _brushSize = 0.003f;
    float _brushHardness = 0.5f;
    int _brushSegments = 4;
    float _brushSegmentLengthLimit = 0.01f;  ///< In texture coordinates. Points further apart are not joined.

    Ref<BasePaintable> _paintable;
    Asset<Material> _material;
    std::optional<Point> _previous;
};

}  // namespace fernwick
