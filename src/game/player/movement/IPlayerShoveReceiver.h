#pragma once

#include "game/core/Game.h"

namespace fernwick {

/// Somebody who steps aside for a player walking into them, rather than hold the player up like a wall.
class IPlayerShoveReceiver {
public:
    /// The player, standing at `from`, leans on them this frame, wanting to go `push` further across the floor.
    virtual void GiveWay(Vec3 push, Vec3 from) = 0;

protected:
    ~IPlayerShoveReceiver() = default;
};

}  // namespace fernwick
