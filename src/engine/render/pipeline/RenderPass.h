#pragma once

#include <string>

#include "engine/base/Object.h"
#include "engine/render/pipeline/CommandBuffer.h"
#include "engine/render/pipeline/RenderView.h"

namespace engine {

enum class PassPoint {
    Offscreen,      ///< Once a frame before any camera, even if none is drawn. It must set its own targets.
    BeforeOpaques,  ///< This and the next two: once for each camera that is drawn.
    AfterOpaques,
    AfterTransparents,  ///< Glow and anti-aliasing follow.
    Overlay,            ///< Last, on the screen at full resolution, camera or not. Stencil starts at 0; no depth.
};

/// Extra drawing at a fixed point of the frame. Passes of one point run by their order, then as they were added.
class RenderPass : public Object {
public:
    RenderPass(std::string name, PassPoint point, int order = 0)
        : _name(std::move(name)), _point(point), _order(order) {}

    const std::string& Name() const { return _name; }
    PassPoint Point() const { return _point; }
    int Order() const { return _order; }

    bool IsActive() const { return _active; }
    void SetActive(bool active) { _active = active; }

    /// The buffer arrives empty and runs as soon as this returns. Leaving it empty costs nothing.
    virtual void Record(CommandBuffer& commands, const RenderView& view) = 0;

private:
    std::string _name;
    PassPoint _point;
    int _order;
    bool _active = true;
};

}  // namespace engine
