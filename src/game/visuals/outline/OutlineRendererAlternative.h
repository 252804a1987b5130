#pragma once

#include "game/core/Game.h"
#include "game/visuals/outline/OutlineRenderer.h"

namespace fernwick {

/// A highlight that draws the object's own renderers as they stand, so it follows bones and moving parts. Each renderer
/// gets a copy of its mesh with outline normals, for good. It has no processed mesh.
class OutlineRendererAlternative final : public OutlineRenderer {
public:
    static void Describe(Schema<OutlineRendererAlternative>& schema);

    /// Takes skinned renderers too, and every level of detail.
    void RefreshRenderers() override;
    /// Also prepares any mesh that a renderer has been given since the first frame, as when a guest changes clothes.
    void Activate() override;
    void PrepareForOutline() override;
    void Draw(const RenderView& view, CommandBuffer& commands, const Material& material,
              const InternalDrawParams& params) override;

private:
    std::string_view Kind() const override { return "renderers"; }
    void PrepareGeometry() override { PrepareRenderers(); }
    /// Gives each renderer that lacks them a mesh with outline normals.
    void PrepareRenderers();
};

}  // namespace fernwick
