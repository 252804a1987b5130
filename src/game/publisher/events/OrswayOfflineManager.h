#pragma once

#include <optional>

#include "engine/scene/routines/RoutineHost.h"
#include "game/core/Game.h"

namespace fernwick {

class OrswayManager;

/// Adds up the time for which the publisher's server cannot be reached, across runs, and reports it once it can.
class OrswayOfflineManager final : public RoutineHost {
public:
    explicit OrswayOfflineManager(OrswayManager& kit) : _kit(kit) {}

    void StartTracking() { StartRoutine(OfflineTimePingAsync()); }

private:
    Routine OfflineTimePingAsync();
    /// One look at the server.
    Routine OfflineTimeTracker();
    static bool IsServerOffline(const std::optional<int>& serverTime) { return !serverTime; }
    void OnUnreachable();
    void OnReachable();

    OrswayManager& _kit;
    std::optional<float> _startTime;  ///< Unscaled time since which offline time has not been stored.
};

}  // namespace fernwick
