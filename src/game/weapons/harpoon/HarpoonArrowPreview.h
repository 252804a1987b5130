#pragma once

#include "game/weapons/harpoon/TrajectorySimulatedBullet.h"

namespace fernwick {

/// The harpoon's arrow: a simulated shot with the point its rope is tied to and the point it sticks by.
class HarpoonArrowPreview final : public TrajectorySimulatedBullet {
public:
    static void Describe(Schema<HarpoonArrowPreview>& schema);

    SceneObject& RopeConnectionPoint() const { return _ropeConnectionPoint ? *_ropeConnectionPoint : Transform(); }
    SceneObject& AttachPoint() const { return _attachPoint ? *_attachPoint : Transform(); }

private:
    Ref<SceneObject> _ropeConnectionPoint;
    Ref<SceneObject> _attachPoint;
};

}  // namespace fernwick
