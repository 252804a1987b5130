#pragma once

#include "game/core/Game.h"

namespace fernwick {

/// For authoring: poses the objects below it like their namesakes in another tree.
class TransformReapplier final : public Component {
public:
    static void Describe(Schema<TransformReapplier>& schema);

    /// Notes the present poses. `Apply` refuses to overwrite them before this.
    void SaveColliderTransforms();
    void Apply(SceneObject& target);

private:
    std::vector<std::pair<Ref<SceneObject>, Pose>> _savedPoses;
};

}  // namespace fernwick
