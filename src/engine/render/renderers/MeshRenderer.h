#pragma once

#include "engine/render/mesh/Mesh.h"
#include "engine/render/renderers/Renderer.h"

namespace engine {

/// Draws a mesh where its object is.
class MeshRenderer : public Renderer {
public:
    static void Describe(Schema<MeshRenderer>& schema);

    /// May be null, and then nothing is drawn.
    const Asset<Mesh>& SharedMesh() const { return _mesh; }
    void SetSharedMesh(Asset<Mesh> mesh) {
        _mesh = std::move(mesh);
        LookChanged();
    }

    Bounds WorldBounds() const override;
    const Mesh* BoundsMesh() const override { return _mesh.get(); }
    void Submit(IDrawSink& sink, const RenderView& view) override;

private:
    Asset<Mesh> _mesh;

    mutable Bounds _worldBounds;
    mutable Bounds _measuredBounds;
    mutable std::optional<uint32_t> _measuredPose;
};

}  // namespace engine
