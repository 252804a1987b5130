/*
 * Gives a surface its id, its texture on first need, and the drawing of its geometry. Waking takes
 * the id under which painting is filed, and disabling ends all painting filed under it. The Draw
 * methods only record geometry with the instance's material.
 */
#include "game/painting/core/BasePaintable.h"

#include "engine/render/renderers/Renderer.h"
#include "game/painting/core/IDGenerator.h"
#include "game/painting/core/TexturePainterRenderFeature.h"

namespace fernwick {

void BasePaintable::Describe(Schema<BasePaintable>& schema) {
    schema.Field("createTextureOnAwake", &BasePaintable::_createTextureOnAwake);
}

const Asset<RenderTexture>& BasePaintable::PaintTexture() {
    if (!_renderTexture) _renderTexture = CreateRenderTexture();
    return _renderTexture;
}

void BasePaintable::Awake() {
    // Painters number themselves from the same counter, so one id cannot mean both a painter and a
    // paintable; EndPaintingOf compares it with either.
    _id = IDGenerator::GetNext();
    if (_createTextureOnAwake) PaintTexture();
}

void BasePaintable::OnDisable() { TexturePainterRenderFeature::Instance().EndPaintingOf(_id); }

void BaseRendererPaintable::Describe(Schema<BaseRendererPaintable>& schema) {
    schema.Extends<BasePaintable>().Field("submesh", &BaseRendererPaintable::_submesh);
}

void BaseRendererPaintable::Draw(const PaintingInstance& instance, CommandBuffer& commands) {
    for (Renderer* renderer : GetPaintableRenderers()) {
        if (renderer) commands.DrawRenderer(*renderer, *instance.paintMaterial, _submesh, &_brushOverrides);
    }
}

void BaseMeshPaintable::Draw(const PaintingInstance& instance, CommandBuffer& commands) {
    for (const Asset<Mesh>& mesh : GetPaintableMeshes()) commands.DrawMesh(*mesh, Mat4(1), *instance.paintMaterial);
}

}  // namespace fernwick
