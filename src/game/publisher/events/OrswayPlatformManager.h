#pragma once

#include <optional>
#include <string>

#include "engine/assets/Data.h"
#include "engine/scene/routines/RoutineHost.h"
#include "game/core/Game.h"

namespace fernwick {

class OrswayManager;

struct OrswayEvent {
    std::string name;
    std::string context;
    std::optional<int> level;  ///< The last one started, unless given.
    std::optional<int> stage;  ///< The last one started, unless given.
    std::string fps;
    std::string placement;
    std::string adNetwork;
    std::string networkPlacementId;
    double revenue = 0;
    bool batchMode = true;  ///< It may wait to be uploaded with others.
};

/// The one way out for events: it applies the drop rules, adds who and where, and hands the record to the bridge.
class OrswayPlatformManager final : public RoutineHost {
public:
    explicit OrswayPlatformManager(OrswayManager& kit) : _kit(kit) {}

    /// Dropped while the kit is not initialised.
    void SendEvent(const OrswayEvent& event);
    /// Also dropped when the game's own events are switched off.
    void SendCustomEvent(const OrswayEvent& event);
    /// Waits for the kit to be initialised, and at least for the next frame.
    void SendEventAfterInit(OrswayEvent event);

private:
    Routine SendWhenInitialized(OrswayEvent event);
    Data BuildRecord(const OrswayEvent& event) const;

    OrswayManager& _kit;
};

}  // namespace fernwick
