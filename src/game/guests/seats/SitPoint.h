#pragma once

#include "game/core/Game.h"

namespace fernwick {

/// Marks a seat. The point itself is where a guest stands before it sits down and where it stands up again; the
/// seated body takes the pose of `SitEndPoint`.
class SitPoint final : public Component {
public:
    static void Describe(Schema<SitPoint>& schema);

    Ref<SceneObject> SitEndPoint() const { return _sitEndPoint; }

private:
    Ref<SceneObject> _sitEndPoint;
};

}  // namespace fernwick
