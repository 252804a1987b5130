/*
 * Replays a recorded command buffer on the device. Run sends the buffer's view to the globals,
 * visits the commands in order with one Execution, then sends the runner's own view again. Mesh
 * draws go straight to CommandRunner::Draw, while a renderer submits its draws to the Execution,
 * which swaps the material and passes them on to the same method. That method selects lights only
 * for lit shaders.
 */
#include "engine/render/pipeline/CommandRunner.h"

#include "engine/render/lighting/LightSelector.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/renderers/Renderer.h"
#include "engine/render/texture/RenderTexture.h"

namespace engine {
namespace {

const PropertyId WorldToViewId("_WorldToView");
const PropertyId ProjectionId("_Projection");
const PropertyId ViewProjectionId("_ViewProjection");
const PropertyId CameraPositionId("_CameraPosition");
const PropertyId ScreenSizeId("_ScreenSize");
const PropertyId TimeId("_Time");
const PropertyId UnscaledTimeId("_UnscaledTime");
const PropertyId GlowInAlphaId("_GlowInAlpha");
const PropertyId MainTexId("_MainTex");
const PropertyId LayerId("_Layer");

}  // namespace

/// One run of a buffer: a visitor of its commands, and the sink for a renderer that is drawn with another material.
struct CommandRunner::Execution final : IDrawSink {
    Execution(CommandRunner& runner, const CommandBuffer& buffer, const RenderView& view)
        : runner(runner), buffer(buffer), view(view), firstTarget(runner._device.CurrentTarget()) {}

    void operator()(const CommandBuffer::DrawCommand& command) const {
        DrawCall draw = command.call;
        // The command holds its instances as a place in the buffer's list: first 3 and count 2
        // take instances 3 and 4.
        draw.instances = buffer.Instances().subspan(command.firstInstance, command.instanceCount);
        runner.Draw(draw, draw.mesh->LocalBounds().Transformed(draw.transform));
    }

    void operator()(const CommandBuffer::RendererCommand& command) {
        if (!command.renderer) return;
        // Draw reads this while Submit runs, so it has to be set first.
        replacement = &command;
        // An empty value equals no sub-mesh, so a renderer that shares its mesh with the one
        // before is not taken for a repeat.
        lastSubMesh.reset();
        command.renderer->Submit(*this, view);
    }

    void operator()(const CommandBuffer::TargetCommand& command) const {
        // Without a target, drawing goes back to the one that was current when the run began.
        runner._device.SetTarget(command.target ? gl::Target{command.target, command.layer} : firstTarget);
    }

    void operator()(const CommandBuffer::ClearCommand& command) const {
        runner._device.Clear(command.color, command.depth, command.stencil);
    }

    void operator()(const CommandBuffer::GlobalCommand& command) const {
        runner._globals.SetVector(command.id, command.vector);
        runner._globals.SetTexture(command.id, command.texture);
    }

    void operator()(const CommandBuffer::BlitCommand& command) const { runner.Blit(command); }

    void Draw(const DrawCall& original) override {
        const bool wanted = replacement->subMesh == DrawCall::AllSubMeshes || replacement->subMesh == original.subMesh;
        // A renderer with more materials than sub-meshes offers its last sub-mesh again.
        const bool repeated = original.mesh == lastMesh && lastSubMesh == original.subMesh && !original.range;
        // With two sub-meshes and three materials the offers are 0, 1, 1, and the third is
        // dropped; otherwise the replacement would be drawn twice over the last sub-mesh. Draws
        // with a range do not count as repeats.
        if (!original.mesh || !wanted || repeated) return;
        lastMesh = original.mesh;
        lastSubMesh = original.subMesh;
        DrawCall draw = original;
        draw.material = replacement->material;
        // Where the command brings no properties, the renderer's own stay in force.
        if (replacement->properties) draw.properties = replacement->properties;
        runner.Draw(draw, replacement->renderer->WorldBounds());
    }

    CommandRunner& runner;
    const CommandBuffer& buffer;
    const RenderView& view;
    const gl::Target firstTarget;
    const CommandBuffer::RendererCommand* replacement = nullptr;
    const Mesh* lastMesh = nullptr;
    std::optional<int> lastSubMesh;
};

CommandRunner::CommandRunner(gl::Device& device, PropertyBlock& globals, const LightSelector& lights)
    : _device(device),
      _globals(globals),
      _lights(lights),
      _copy(Material::Create("shaders/blit")),
      _copyLayer(_copy->Clone()) {
    // Set on the clone, so that _copy stays without the keyword for sources that are not arrays.
    _copyLayer->EnableKeyword("FROM_LAYER");
}

void CommandRunner::Run(const CommandBuffer& commands, const RenderView& view) {
    const gl::TargetScope scope(_device);
    Execution execution(*this, commands, view);
    SendView(view);
    Guarded("CommandBuffer", [&] {
        for (const CommandBuffer::Command& command : commands.Commands()) std::visit(execution, command);
    });
    // Run does not store its view in _view, so this is still the one from the last SetView.
    SendView(_view);
}

void CommandRunner::SetView(const RenderView& view) {
    _view = view;
    SendView(view);
}

void CommandRunner::SetGlowInAlpha(bool enabled) { _globals.SetInt(GlowInAlphaId, enabled); }

void CommandRunner::SendView(const RenderView& view) {
    SendMatrices(view.worldToView, view.projection);
    _globals.SetVector(CameraPositionId, {view.position, 1});
    _globals.SetVector(ScreenSizeId, {view.size, 0, 0});
    _globals.SetFloat(TimeId, Time::Now());
    _globals.SetFloat(UnscaledTimeId, Time::Unscaled());
}

void CommandRunner::SendMatrices(const Mat4& worldToView, const Mat4& projection) {
    _globals.SetMatrix(WorldToViewId, worldToView);
    _globals.SetMatrix(ProjectionId, projection);
    _globals.SetMatrix(ViewProjectionId, projection * worldToView);
}

void CommandRunner::Draw(const DrawCall& draw, const Bounds& bounds) {
    DrawLighting lighting;
    if (draw.material->GetShader()->IsLit()) _lights.Select(bounds, lighting);
    _device.Draw(draw, lighting);
}

void CommandRunner::Blit(const CommandBuffer::BlitCommand& blit) {
    const Material& plain = blit.source->Kind() == TextureKind::Array ? *_copyLayer : *_copy;
    // Both properties are set on each blit, because all blits share one block; a material given by
    // the command gets them too.
    _blitProperties.SetTexture(MainTexId, Borrowed(*blit.source));
    _blitProperties.SetInt(LayerId, blit.sourceLayer);
    _device.Cover(blit.material ? *blit.material : plain, &_blitProperties);
}

}  // namespace engine
