#pragma once

#include "game/core/Game.h"

namespace fernwick {

/// Marks the object below which the items in its sockets, and in those beneath it, are hung.
class SocketableParent final : public Component {
public:
    static void Describe(Schema<SocketableParent>& schema);

    SceneObject& Transform() const { return _transform ? *_transform : Owner(); }
    void SetTransform(Ref<SceneObject> transform) { _transform = transform; }

private:
    Ref<SceneObject> _transform;  ///< Its own object, unless given.
};

}  // namespace fernwick
