#pragma once

#include "game/core/Game.h"

namespace fernwick {

/// Spaces out an action in game time. The first is always allowed.
class Cooldown {
public:
    bool IsOver(float delay) const { return Time::Now() - _lastTime >= delay; }
    void Restart() { _lastTime = Time::Now(); }
    /// Restarts it if it is over.
    bool TryRestart(float delay) {
        if (!IsOver(delay)) return false;
        Restart();
        return true;
    }

private:
    float _lastTime = -Infinity;
};

}  // namespace fernwick
