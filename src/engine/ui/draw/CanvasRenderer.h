#pragma once

#include "engine/render/renderers/Renderer.h"
#include "engine/ui/Canvas.h"

namespace engine {

/// Lets cameras cull, sort and draw a world canvas like any other transparent thing. The canvas adds it itself.
class CanvasRenderer final : public Renderer {
public:
    void Show(Canvas& canvas) {
        _canvas = canvas;
        SetSortingOrder(canvas.SortOrder());
    }

    Bounds WorldBounds() const override { return _canvas->DrawnBounds().Transformed(Owner().LocalToWorld()); }
    void Submit(IDrawSink& sink, const RenderView& view) override { _canvas->Submit(sink, &view); }
    bool ShowsThroughWalls() const override { return _canvas && _canvas->IsOnTop(); }

private:
    Ref<Canvas> _canvas;
};

}  // namespace engine
