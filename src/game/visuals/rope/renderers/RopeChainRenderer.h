#pragma once

#include "engine/render/renderers/InstancedRenderer.h"
#include "game/visuals/rope/RopeExtensions.h"

namespace fernwick {

/// Shows a rope as a link for each segment, every other one turned on its side, through the `InstancedRenderer` on the
/// same object. The mesh of a link reaches from its origin along -Y.
class RopeChainRenderer final : public BaseRopeRenderer {
public:
    static void Describe(Schema<RopeChainRenderer>& schema);

    void Initialize(Rope& rope) override;
    void UpdateRender(Rope& rope) override;

private:
    Quat TwistAt(float share) const;

    Ref<SceneObject> _plug;  ///< Optional: the links twist more and more towards its roll.

    Ref<InstancedRenderer> _renderer;
};

}  // namespace fernwick
