#pragma once

#include "engine/render/renderers/TubeRenderer.h"
#include "game/visuals/rope/renderers/SmoothRopeRenderer.h"

namespace fernwick {

/// Shows a rope through the `TubeRenderer` on the same object.
class RopeMeshRenderer final : public SmoothRopeRenderer {
public:
    static void Describe(Schema<RopeMeshRenderer>& schema);

    void Initialize(Rope& rope) override;
    void UpdateRender(Rope&) override { _tubeRenderer->SetPositions(SmoothedCurve()); }

private:
    Ref<TubeRenderer> _tubeRenderer;
};

}  // namespace fernwick
