/*
 * Builds a line's strip into a tube, raising a side count below 3 to 3 at build time.
 */
#include "engine/render/renderers/TubeRenderer.h"

namespace engine {

void TubeRenderer::Describe(Schema<TubeRenderer>& schema) {
    schema.Extends<LineRenderer>().Field("sides", &TubeRenderer::_sides);
}

void TubeRenderer::Build(StripBuilder& strip, const RenderView&, MeshData& result) const {
    strip.BuildTube(Max(_sides, 3), result);
}

}  // namespace engine
