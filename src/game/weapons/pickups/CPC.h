#pragma once

#include "game/core/Game.h"

namespace fernwick {

/// Follows a reference rigidly, keeping the pose that it had relative to it at first, without being its child.
class CPC final : public Component {
public:
    static void Describe(Schema<CPC>& schema);

private:
    void Awake() override;
    void LateUpdate() override;

    Ref<SceneObject> _ref;
    Vec3 _positionOffset;
    Quat _rotationOffset;
};

}  // namespace fernwick
