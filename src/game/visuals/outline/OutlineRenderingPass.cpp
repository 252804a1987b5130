/*
 * Records the highlights in two rounds over the same sorted list. The first draws the outline
 * masks into a freshly cleared stencil, and the second draws fills and tints, which must come
 * later because the fills test what the masks left. Entries that are null, inactive or still
 * without outline materials are passed over in both.
 */
#include "game/visuals/outline/OutlineRenderingPass.h"

#include "engine/render/pipeline/Camera.h"

namespace fernwick {

namespace {

/// One that is switched on before its first frame has no materials yet.
bool IsDrawable(const OutlineRenderer* renderer) {
    if (!renderer || !renderer->Owner().IsActive()) return false;
    // A highlight with only a tint needs no outline materials to pass; a missing tint material is
    // caught later, in the draw helper.
    return !renderer->IsOutlineUsed() || (renderer->OutlineMaskMaterial() && renderer->OutlineMaterial());
}

}  // namespace

void OutlineRendererFeature::Describe(Schema<OutlineRendererFeature>& schema) {
    schema.Field("renderOnAllCameras", &OutlineRendererFeature::renderOnAllCameras);
}

OutlineRenderingPass::OutlineRenderingPass(const Contoura::StaticList<OutlineRenderer>& renderers)
    : RenderPass("OutlineRenderingPass", PassPoint::AfterTransparents),
      _renderers(renderers),
      _feature(Assets::Load<OutlineRendererFeature>("config/outline")) {}

void OutlineRenderingPass::Record(CommandBuffer& commands, const RenderView& view) {
    if (_renderers.Lenght() == 0) return;
    if (!RenderOnAllCameras() && view.camera->Owner().Tag() != Camera::MainTag) return;
    const auto draw = [&](OutlineRenderer& renderer, const Asset<Material>& material, CurrentDrawMode mode) {
        if (material) renderer.Draw(view, commands, *material, renderer.GetInternalDrawParams(mode));
    };

    // Masks of canvases and the like may have left values that read as a group.
    commands.ClearStencil();
    for (OutlineRenderer* renderer : _renderers) {
        if (!IsDrawable(renderer) || !renderer->IsOutlineUsed()) continue;
        draw(*renderer, renderer->OutlineMaskMaterial(), CurrentDrawMode::OutlineMask);
    }
    // With groups 1 and 2, both masks are down by now, and the order here is fill 1, tint 1, fill
    // 2, tint 2.
    for (OutlineRenderer* renderer : _renderers) {
        if (!IsDrawable(renderer)) continue;
        if (renderer->IsOutlineUsed()) draw(*renderer, renderer->OutlineMaterial(), CurrentDrawMode::Outline);
        if (!renderer->IsTintUsed()) continue;
        // This mode alone needs the mask, which has to be drawn just before its own tint.
        if (renderer->TintVisibilityMode() == VisibilityMode::BehindObjects) {
            draw(*renderer, renderer->TintMaskMaterial(), CurrentDrawMode::Tint);
        }
        draw(*renderer, renderer->TintMaterial(), CurrentDrawMode::Tint);
    }
}

}  // namespace fernwick
