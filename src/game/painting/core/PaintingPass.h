#pragma once

#include "engine/render/pipeline/RenderPass.h"
#include "game/painting/core/PaintingInstance.h"

namespace fernwick {

/// Draws every painting instance into its paintable's texture, once a frame and before any camera.
class PaintingPass final : public RenderPass {
public:
    explicit PaintingPass(const PaintingInstances& instances)
        : RenderPass("PaintingPass", PassPoint::Offscreen), _instances(instances) {}

    void Record(CommandBuffer& commands, const RenderView&) override {
        RecordPainter(commands, nullptr);
        ++_runs;
    }
    /// Null stands for all painters.
    void RecordPainter(CommandBuffer& commands, const Painter* painter) const;
    /// How many times it has painted all there was.
    int64_t Runs() const { return _runs; }

private:
    const PaintingInstances& _instances;
    int64_t _runs = 0;
};

}  // namespace fernwick
