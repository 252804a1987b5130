#pragma once

#include "engine/render/material/Material.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/pipeline/DrawCall.h"
#include "engine/render/pipeline/RenderPass.h"
#include "engine/scene/System.h"
#include "game/core/Game.h"

namespace fernwick {

/// Draws all the pieces of foam in the air and on the floor at once, just before the see-through things, for the
/// cameras that show the foam layer.
class FoamRenderPass final : public RenderPass {
public:
    FoamRenderPass() : RenderPass("Foam", PassPoint::AfterOpaques, 450) {}

    void SetLook(Asset<Mesh> mesh, Asset<Material> material, int foamLayer);
    /// Copies this frame's pieces. An instance's colour carries its velocity, and its data its seed and how far it
    /// has dissolved.
    void SetDrawParams(int count, std::span<const Mat4> transforms, std::span<const Vec4> velocities,
                       std::span<const float> seeds, std::span<const float> dissolves);
    bool NeedToRender() const { return _count > 0; }
    int Count() const { return _count; }

    void Record(CommandBuffer& commands, const RenderView& view) override;

private:
    Asset<Mesh> _mesh;
    Asset<Material> _material;
    int _foamLayer = 0;
    std::vector<DrawInstance> _instances;
    int _count = 0;
};

/// The pass of the foam, which the scene's `FoamManager` fills and switches on and off.
class FoamRenderFeature final : public System {
public:
    static FoamRenderFeature& Instance() { return GetSystem<FoamRenderFeature>(); }

    FoamRenderFeature();

    void SetActive(bool active) { _pass.SetActive(active); }
    bool IsActive() const { return _pass.IsActive(); }
    FoamRenderPass& Pass() { return _pass; }

private:
    FoamRenderPass _pass;
};

}  // namespace fernwick
