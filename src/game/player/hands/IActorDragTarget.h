#pragma once

#include "game/core/Game.h"

namespace fernwick {

/// Where a carried guest hangs from, in front of the player.
class IActorDragTarget {
public:
    virtual SceneObject& Transform() const = 0;

protected:
    ~IActorDragTarget() = default;
};

}  // namespace fernwick
