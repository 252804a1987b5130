/*
 * Draws the object's live renderers again with the highlight's materials. PrepareRenderers gives
 * their meshes outline normals in the first frame's work and again before a switch-on. Draw then
 * goes through the same list, passing over renderers that are gone or not showing.
 */
#include "game/visuals/outline/OutlineRendererAlternative.h"

#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/renderers/SkinnedMeshRenderer.h"
#include "game/visuals/outline/OutlineNormals.h"
#include "game/visuals/outline/OutlineProperties.h"

namespace fernwick {

void OutlineRendererAlternative::Describe(Schema<OutlineRendererAlternative>& schema) {
    schema.Extends<OutlineRenderer>();
}

void OutlineRendererAlternative::RefreshRenderers() {
    RenderersToOutline() = GetComponentsInChildren<Renderer>();
    // Text, particles and shadows are flat cards, whose outline would be a frame around nothing.
    std::erase_if(RenderersToOutline(), [](const Ref<Renderer>& renderer) {
        return !renderer.As<MeshRenderer>() && !renderer.As<SkinnedMeshRenderer>();
    });
}

void OutlineRendererAlternative::Activate() {
    if (!IsActive()) PrepareRenderers();
    OutlineRenderer::Activate();
}

void OutlineRendererAlternative::PrepareForOutline() {
    OutlineRenderer::PrepareForOutline();
    // Kind keeps this fill apart from those of merged highlights, which have their normals in the
    // first texture coordinates and would be drawn wrongly with this switch on.
    OutlineMaterial()->SetInt(OutlineProperties::UseUV4, 1);
    OutlineMaterial()->EnableKeyword(OutlineProperties::UV4Keyword);
}

void OutlineRendererAlternative::PrepareRenderers() {
    for (Renderer* renderer : RenderersToOutline()) {
        if (renderer) PrepareRendererForOutline(*renderer);
    }
}

void OutlineRendererAlternative::Draw(const RenderView&, CommandBuffer& commands, const Material& material,
                                      const InternalDrawParams& params) {
    SetFadeGlobals(commands, params);
    for (Renderer* renderer : RenderersToOutline()) {
        // The list holds every level of detail, so without this test several versions of the
        // object would be drawn over each other.
        if (!renderer || renderer->IsOutOfDetail() || !renderer->Owner().IsActive()) continue;
        commands.DrawRenderer(*renderer, material, DrawCall::AllSubMeshes, OverridesFor(params));
    }
}

}  // namespace fernwick
