#pragma once

#include "engine/scene/services/Service.h"
#include "game/player/zones/IZoneInteraction.h"

namespace fernwick {

/// Holds the one zone that has the use button: the last that the player entered, until they leave it.
class PlayerZoneInteractionService final : public Service {
public:
    /// With null when there is none any more.
    Event<Ref<IZoneInteraction>> ZoneInteractionChanged;
    Event<Ref<IZoneInteraction>> ZoneInteractionStarted;
    Event<Ref<IZoneInteraction>> ZoneInteractionStopped;

    Ref<IZoneInteraction> ActiveZoneInteraction() const { return _activeZoneInteraction; }

    void RegisterZoneInteraction(IZoneInteraction& zone);
    /// Stops it, if it is the active one.
    void UnregisterZoneInteraction(IZoneInteraction& zone);

    /// Both are false when no zone is active.
    bool TryStartInteraction();
    bool TryStopInteraction();

private:
    Ref<IZoneInteraction> _activeZoneInteraction;
};

}  // namespace fernwick
