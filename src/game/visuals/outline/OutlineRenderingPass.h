#pragma once

#include "engine/render/pipeline/RenderPass.h"
#include "game/core/Game.h"
#include "game/visuals/outline/OutlineRenderer.h"

namespace fernwick {

/// The settings of the pass, in config/outline.
struct OutlineRendererFeature {
    static void Describe(Schema<OutlineRendererFeature>& schema);

    bool renderOnAllCameras = false;  ///< Off: only the camera tagged as the main one shows highlights.
};

/// Draws the highlights after everything else in the world: all the masks, and then each outline and tint.
class OutlineRenderingPass final : public RenderPass {
public:
    /// The list outlives the pass.
    explicit OutlineRenderingPass(const Contoura::StaticList<OutlineRenderer>& renderers);

    void Record(CommandBuffer& commands, const RenderView& view) override;

    /// As the settings say now.
    bool RenderOnAllCameras() const { return _feature->renderOnAllCameras; }

private:
    const Contoura::StaticList<OutlineRenderer>& _renderers;
    Asset<OutlineRendererFeature> _feature;
};

}  // namespace fernwick
