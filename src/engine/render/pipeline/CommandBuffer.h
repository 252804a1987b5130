#pragma once

#include <variant>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/base/Ref.h"
#include "engine/render/material/PropertyId.h"
#include "engine/render/pipeline/DrawCall.h"

namespace engine {

class Renderer;
class RenderTexture;
class Texture;

/// A list of things to draw, carried out in order. It only points at meshes, materials, blocks and targets, which must
/// live until it has run. Clearing keeps the memory, so a buffer that is refilled every frame allocates nothing.
class CommandBuffer final : public IDrawSink {
public:
    struct DrawCommand {
        DrawCall call;
        size_t firstInstance = 0;
        size_t instanceCount = 0;
    };
    struct RendererCommand {
        Ref<Renderer> renderer;
        const Material* material = nullptr;
        int subMesh = 0;
        const PropertyBlock* properties = nullptr;
    };
    struct TargetCommand {
        RenderTexture* target = nullptr;
        int layer = 0;
    };
    struct ClearCommand {
        std::optional<Color> color;
        bool depth = false;
        bool stencil = false;
    };
    struct GlobalCommand {
        PropertyId id;
        Vec4 vector;
        Asset<Texture> texture;
    };
    struct BlitCommand {
        const Texture* source = nullptr;
        const Material* material = nullptr;
        int sourceLayer = 0;
    };
    using Command = std::variant<DrawCommand, RendererCommand, TargetCommand, ClearCommand, GlobalCommand, BlitCommand>;

    void Draw(const DrawCall& draw) override;
    void DrawMesh(const Mesh& mesh, const Mat4& transform, const Material& material, int subMesh = 0,
                  const PropertyBlock* properties = nullptr);
    /// Draws what the renderer would, enabled or not and in its present pose, with another material. The renderer's
    /// own property block applies unless another is given.
    void DrawRenderer(Renderer& renderer, const Material& material, int subMesh = 0,
                      const PropertyBlock* properties = nullptr);

    /// Lasts to the end of the buffer. A null target is the one that the buffer began with.
    void SetRenderTarget(RenderTexture* target, int layer = 0);

    void ClearColor(Color color);
    void ClearDepth();
    void ClearStencil();

    /// Globals keep their value after the buffer has run.
    void SetGlobalFloat(PropertyId id, float value) { SetGlobalVector(id, {value, 0, 0, 0}); }
    void SetGlobalColor(PropertyId id, Color value) { SetGlobalVector(id, {value.r, value.g, value.b, value.a}); }
    void SetGlobalVector(PropertyId id, Vec4 value);
    void SetGlobalTexture(PropertyId id, Asset<Texture> texture);

    /// Covers the target with a texture, or with a material that gets the texture as _MainTex and the layer as _Layer
    /// (see shaders/blit.glsl).
    void Blit(const Texture& source, const Material* material = nullptr, int sourceLayer = 0);

    void Clear();
    bool IsEmpty() const { return _commands.empty(); }
    std::span<const Command> Commands() const { return _commands; }
    std::span<const DrawInstance> Instances() const { return _instances; }

private:
    std::vector<Command> _commands;
    std::vector<DrawInstance> _instances;
};

}  // namespace engine
