#pragma once

#include "game/painting/core/BasePaintable.h"

namespace fernwick {

/// The least that a paintable needs: the paint is its renderer's base map. Goes with `TestBrush`.
class TestSurface final : public BaseMeshPaintable {
public:
    static void Describe(Schema<TestSurface>& schema);

    std::span<const Asset<Mesh>> GetPaintableMeshes() const override { return {&_mesh, 1}; }

private:
    void Awake() override;
    Asset<RenderTexture> CreateRenderTexture() override;

    Asset<Mesh> _mesh;
    Asset<Material> _material;
};

}  // namespace fernwick
