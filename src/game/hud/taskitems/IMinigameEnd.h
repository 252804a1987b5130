#pragma once

#include "game/core/Game.h"

namespace fernwick {

/// The end of a run of a mini game, as a task item's condition hears of it: cut short or played out, either counts.
/// The mini games lie above the task items, so they implement this rather than the other way round.
class IMinigameEnd {
public:
    virtual ~IMinigameEnd() = default;

    /// Raised when a run is cut short.
    virtual Event<>& StoppedEvent() = 0;
    /// Raised when a run is played to its end.
    virtual Event<>& CompletedEvent() = 0;
};

}  // namespace fernwick
