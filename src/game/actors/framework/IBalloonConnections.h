#pragma once

#include <span>

#include "game/core/Game.h"

namespace fernwick {

/// The club's record of which balloon holds what, as an actor needs it: a guest that gets up lets go of its balloons.
class IBalloonConnections {
public:
    virtual ~IBalloonConnections() = default;
    /// Lets go of every balloon that holds one of these, and lets them fly off or fall.
    virtual void UnconnectAllConnectedTo(std::span<const SceneObject* const> targets, bool canFlyAfter) = 0;
};

}  // namespace fernwick
