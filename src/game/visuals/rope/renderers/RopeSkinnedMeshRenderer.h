#pragma once

#include "game/visuals/rope/renderers/SmoothRopeRenderer.h"

namespace fernwick {

/// Lays the bones of a skinned mesh along a rope, one on each smoothed point. Spare bones gather at the end.
class RopeSkinnedMeshRenderer final : public SmoothRopeRenderer {
public:
    static void Describe(Schema<RopeSkinnedMeshRenderer>& schema);

    void UpdateRender(Rope& rope) override;

private:
    std::vector<Ref<SceneObject>> _skinnedBones;  ///< Children of the rope's object, in order.
};

}  // namespace fernwick
