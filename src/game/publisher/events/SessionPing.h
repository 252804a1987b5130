#pragma once

#include <span>

#include "engine/scene/routines/RoutineHost.h"
#include "game/core/Game.h"

namespace fernwick {

class OrswayManager;

/// Counts the play time, and reports the frame rate of each second: every 20 s, and when a level starts or ends.
class SessionPing final : public RoutineHost {
public:
    explicit SessionPing(OrswayManager& kit) : _kit(kit) {}

    void Start() { StartRoutine(PingRoutine()); }
    void SetLevelStarted(bool started) { _levelStarted = started; }

private:
    Routine PingRoutine();
    void Report(std::span<const int> frameRates, bool inLevel);

    OrswayManager& _kit;
    bool _levelStarted = false;
};

}  // namespace fernwick
