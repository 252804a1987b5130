#pragma once

#include "game/core/Game.h"

namespace fernwick {

/// The owner of a family of messes, as `ContentTimerCoordinator` sees it.
class IPlayerActivityLogic {
public:
    virtual ~IPlayerActivityLogic() = default;

    /// Does nothing in a family whose messes never appear by themselves.
    virtual void ResetAutoSpawnTimer() = 0;

    /// The player has cleaned one of its messes.
    Event<> OnPlayerActivity;
};

}  // namespace fernwick
