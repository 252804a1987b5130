/*
 * Feeds the smoothed curve to a tube as wide as the rope, drawn in local space because the curve
 * is already in the space of the rope's object.
 */
#include "game/visuals/rope/renderers/RopeMeshRenderer.h"

#include "game/visuals/rope/Rope.h"

namespace fernwick {

void RopeMeshRenderer::Describe(Schema<RopeMeshRenderer>& schema) { schema.Extends<SmoothRopeRenderer>(); }

void RopeMeshRenderer::Initialize(Rope& rope) {
    SmoothRopeRenderer::Initialize(rope);
    _tubeRenderer = GetComponent<TubeRenderer>();
    _tubeRenderer->SetWorldSpace(false);
    _tubeRenderer->SetWidth(2 * rope.Radius());
}

}  // namespace fernwick
