#pragma once

#include <optional>

#include "engine/scene/routines/RoutineHost.h"

namespace fernwick {

class OrswayManager;

/// Adds up the time for which the publisher's server cannot be reached, across runs, and reports it once it can.
class OrswayOfflineManager final : public engine::RoutineHost {
public:
    explicit OrswayOfflineManager(OrswayManager& kit) : _kit(kit) {}

    void StartTracking() { StartRoutine(OfflineTimePingRoutine()); }

private:
    engine::Routine OfflineTimePingRoutine();
    void OnUnreachable();
    void OnReachable();

    OrswayManager& _kit;
    std::optional<float> _startTime;  ///< Unscaled time since which offline time has not been stored.
};

}  // namespace fernwick
