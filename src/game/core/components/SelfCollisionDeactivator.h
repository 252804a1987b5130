#pragma once

#include "game/core/Game.h"

namespace fernwick {

enum class CollisionDeactivateType {
    AllChilds,      ///< No collider at or below the object meets any other.
    ObjectToChilds  ///< The object's own colliders do not meet those below it.
};

/// Keeps the parts of a jointed object from bumping into each other.
class SelfCollisionDeactivator final : public Component {
public:
    static void Describe(Schema<SelfCollisionDeactivator>& schema);

private:
    void Start() override;

    bool _deactivate = true;  ///< False makes them collide again.
    bool _checkInactiveColliders = false;
    CollisionDeactivateType _collisionDeactivateType = CollisionDeactivateType::AllChilds;
};

}  // namespace fernwick
