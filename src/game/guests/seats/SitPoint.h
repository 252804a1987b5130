#pragma once

#include "game/core/Game.h"

namespace fernwick {

class ChairPoint;

/// Marks a seat. The point itself is where a guest stands before it sits down and where it stands up again; the
/// seated body takes the pose of `SitEndPoint`.
class SitPoint final : public Component {
public:
    static void Describe(Schema<SitPoint>& schema);

    Ref<SceneObject> SitEndPoint() const { return _sitEndPoint; }
    /// The place of the chair that a chair seat is sat on; none for a sofa's.
    Ref<ChairPoint> ConnectedChairPoint() const { return _connectedChairPoint; }

private:
    Ref<SceneObject> _sitEndPoint;
    Ref<ChairPoint> _connectedChairPoint;
};

}  // namespace fernwick
