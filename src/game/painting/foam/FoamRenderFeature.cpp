/*
 * Draws the foam in one instanced call. The manager supplies mesh, material and layer once and a
 * fresh set of instances each frame; Record then issues the draw for each view whose camera shows
 * the layer.
 */
#include "game/painting/foam/FoamRenderFeature.h"

#include "engine/render/pipeline/Camera.h"
#include "engine/render/pipeline/Rendering.h"

namespace fernwick {

void FoamRenderPass::SetLook(Asset<Mesh> mesh, Asset<Material> material, int foamLayer) {
    _mesh = std::move(mesh);
    _material = std::move(material);
    _foamLayer = foamLayer;
}

void FoamRenderPass::SetDrawParams(int count, std::span<const Mat4> transforms, std::span<const Vec4> velocities,
                                   std::span<const float> seeds, std::span<const float> dissolves) {
    // The spans may be longer than count, as the manager's pool-sized arrays are, but not shorter.
    _count = count;
    _instances.resize(static_cast<size_t>(count));
    for (int index = 0; index < count; ++index) {
        const Vec4 velocity = velocities[index];
        _instances[index] = {
            transforms[index], {velocity.x, velocity.y, velocity.z, 1}, {seeds[index], dissolves[index], 0, 0}};
    }
}

void FoamRenderPass::Record(CommandBuffer& commands, const RenderView& view) {
    if (!NeedToRender() || !_mesh || !_material || !view.camera) return;
    if (!view.camera->CullingMask().Contains(_foamLayer)) return;
    commands.Draw({.mesh = _mesh.get(),
                   .material = _material.get(),
                   .subMesh = 0,
                   .instances = std::span<const DrawInstance>(_instances.data(), static_cast<size_t>(_count))});
}

FoamRenderFeature::FoamRenderFeature() {
    // Off until a manager's Start has set the look.
    _pass.SetActive(false);
    Rendering::AddPass(_pass);
}

}  // namespace fernwick
