#pragma once

#include "engine/render/pipeline/RenderPass.h"
#include "game/painting/core/PaintingInstance.h"

namespace fernwick {

/// Draws every painting instance into its paintable's texture, once a frame and before any camera.
class PaintingPass final : public RenderPass {
public:
    explicit PaintingPass(const PaintingInstances& instances)
        : RenderPass("PaintingPass", PassPoint::Offscreen), _instances(instances) {}

    void Record(CommandBuffer& commands, const RenderView&) override { RecordPainter(commands, nullptr); }
    /// Null stands for all painters.
    void RecordPainter(CommandBuffer& commands, const Painter* painter) const;

private:
    const PaintingInstances& _instances;
};

}  // namespace fernwick
