#pragma once

#include "engine/render/pipeline/RenderPass.h"
#include "game/core/Game.h"

namespace fernwick {

/// Draws what the mesh skinner holds, after the opaque things of every camera.
class KqMeshRenderingPass final : public RenderPass {
public:
    KqMeshRenderingPass() : RenderPass("KqMeshRenderingPass", PassPoint::AfterOpaques) {}

    void Record(CommandBuffer& commands, const RenderView& view) override;
};

/// Puts the mesh skinner's pass into the pipeline while it is in the scene.
class KqMeshRenderFeature final : public Component {
public:
    static void Describe(Schema<KqMeshRenderFeature>& schema) { schema.NoSettings(); }

private:
    void OnEnable() override;
    void OnDisable() override;

    KqMeshRenderingPass _pass;
};

}  // namespace fernwick
