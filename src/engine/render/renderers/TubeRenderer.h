#pragma once

#include "engine/render/renderers/LineRenderer.h"

namespace engine {

/// A line with a round cross-section, whose width is its diameter: a hose, a cable. Without a material it is toon-lit.
class TubeRenderer final : public LineRenderer {
public:
    static void Describe(Schema<TubeRenderer>& schema);

private:
    std::string_view DefaultMaterial() const override { return "materials/toon"; }
    void Build(StripBuilder& strip, const RenderView& view, MeshData& result) const override;

    int _sides = 6;  ///< At least 3.
};

}  // namespace engine
