#pragma once

#include "engine/scene/services/Service.h"
#include "game/core/Game.h"

namespace fernwick {

/// Counts the set pieces that are running, so that guests can leave the player in peace meanwhile.
class MinigameActivityService final : public Service {
public:
    /// True when the first begins, false when the last ends.
    Event<bool> ActiveStateChanged;

    bool IsAnyMinigameActive() const { return _activeCount > 0; }
    void Enter();
    /// Harmless when none is running.
    void Exit();

private:
    int _activeCount = 0;
};

}  // namespace fernwick
