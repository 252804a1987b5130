#pragma once

#include "engine/render/gl/Device.h"
#include "engine/render/material/Material.h"
#include "engine/render/pipeline/CommandBuffer.h"
#include "engine/render/pipeline/RenderView.h"

namespace engine {

class LightSelector;

/// Carries out command buffers, and keeps the globals that describe the view.
class CommandRunner {
public:
    CommandRunner(gl::Device& device, PropertyBlock& globals, const LightSelector& lights);

    /// Leaves the target and the view as it found them.
    void Run(const CommandBuffer& commands, const RenderView& view);

    void SetView(const RenderView& view);
    /// Whether opaque surfaces write how much they glow into alpha, or plain 1.
    void SetGlowInAlpha(bool enabled);

private:
    struct Execution;

    void SendView(const RenderView& view);
    void SendMatrices(const Mat4& worldToView, const Mat4& projection);
    void Draw(const DrawCall& draw, const Bounds& bounds);
    void Blit(const CommandBuffer::BlitCommand& blit);

    gl::Device& _device;
    PropertyBlock& _globals;
    const LightSelector& _lights;
    RenderView _view;
    Asset<Material> _copy;
    Asset<Material> _copyLayer;
    PropertyBlock _blitProperties;
};

}  // namespace engine
