/*
 * Paints a mesh through its renderer's own material, whose base map becomes a fresh white, fully
 * transparent 1024 by 1024 texture.
 */
#include "game/painting/examples/TestSurface.h"

#include "engine/render/renderers/MeshRenderer.h"

namespace fernwick {

void TestSurface::Describe(Schema<TestSurface>& schema) { schema.Extends<BasePaintable>(); }

void TestSurface::Awake() {
    const Ref<MeshRenderer> renderer = GetComponent<MeshRenderer>();
    _mesh = renderer->SharedMesh();
    _material = renderer->OwnMaterial();
    // Comes last, so that the overrides, which use _mesh and _material, find both set.
    BaseMeshPaintable::Awake();
}

Asset<RenderTexture> TestSurface::CreateRenderTexture() {
    auto texture = std::make_shared<RenderTexture>(RenderTextureSettings{.width = 1024, .height = 1024});
    texture->Clear({1, 1, 1, 0});
    _material->SetTexture("_BaseMap", texture);
    return texture;
}

}  // namespace fernwick
