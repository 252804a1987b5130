#pragma once

#include "engine/render/mesh/Mesh.h"
#include "engine/render/renderers/Renderer.h"

namespace engine {

/// Draws many copies of a mesh in one draw. They are placed in the world, wherever its own object is, and are culled
/// and lit together.
class InstancedRenderer final : public Renderer {
public:
    static void Describe(Schema<InstancedRenderer>& schema);

    std::span<const DrawInstance> Instances() const { return _instances; }
    /// For changing them now; do not keep it.
    std::vector<DrawInstance>& EditInstances();

    Bounds WorldBounds() const override;
    void Submit(IDrawSink& sink, const RenderView& view) override;
    void SubmitAhead(IDrawSink& sink) const override;

private:
    Asset<Mesh> _mesh;

    std::vector<DrawInstance> _instances;
    mutable std::optional<Bounds> _worldBounds;
};

}  // namespace engine
