/*
 * Records drawing work as a list of commands to be carried out later in the order of the calls.
 * Nothing is drawn here. Instances of all draws share one array, into which each draw command
 * keeps a start and a count.
 */
#include "engine/render/pipeline/CommandBuffer.h"

#include "engine/render/renderers/Renderer.h"

namespace engine {

void CommandBuffer::Draw(const DrawCall& draw) {
    // A draw without a mesh or a material is dropped silently.
    if (!draw.mesh || !draw.material) return;
    // The start is taken before the instances are added: after 5 earlier ones, a draw with 3 gets
    // start 5 and count 3. Indices stay right when the array grows and moves, and the caller's
    // span is dropped because its memory may not last.
    DrawCommand command{draw, _instances.size(), draw.instances.size()};
    command.call.instances = {};
    _instances.insert(_instances.end(), draw.instances.begin(), draw.instances.end());
    _commands.emplace_back(command);
}

void CommandBuffer::DrawMesh(const Mesh& mesh, const Mat4& transform, const Material& material, int subMesh,
                             const PropertyBlock* properties) {
    Draw({.mesh = &mesh, .material = &material, .transform = transform, .subMesh = subMesh, .properties = properties});
}

void CommandBuffer::DrawRenderer(Renderer& renderer, const Material& material, int subMesh,
                                 const PropertyBlock* properties) {
    _commands.emplace_back(RendererCommand{renderer, &material, subMesh, properties});
}

void CommandBuffer::SetRenderTarget(RenderTexture* target, int layer) {
    _commands.emplace_back(TargetCommand{target, layer});
}

void CommandBuffer::ClearColor(Color color) { _commands.emplace_back(ClearCommand{.color = color}); }

void CommandBuffer::ClearDepth() { _commands.emplace_back(ClearCommand{.depth = true}); }

void CommandBuffer::ClearStencil() { _commands.emplace_back(ClearCommand{.stencil = true}); }

void CommandBuffer::SetGlobalVector(PropertyId id, Vec4 value) { _commands.emplace_back(GlobalCommand{id, value}); }

void CommandBuffer::SetGlobalTexture(PropertyId id, Asset<Texture> texture) {
    _commands.emplace_back(GlobalCommand{.id = id, .texture = std::move(texture)});
}

void CommandBuffer::Blit(const Texture& source, const Material* material, int sourceLayer) {
    _commands.emplace_back(BlitCommand{&source, material, sourceLayer});
}

void CommandBuffer::Clear() {
    // Both go together, since the commands index into the instances.
    _commands.clear();
    _instances.clear();
}

}  // namespace engine
