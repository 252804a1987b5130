/*
 * Keeps track of the active zone and passes starts and stops on to it, raising its own event after
 * the zone has acted. The field is set before ZoneInteractionChanged, so a handler that asks for
 * the active zone gets the new one.
 */
#include "game/player/zones/PlayerZoneInteractionService.h"

namespace fernwick {

void PlayerZoneInteractionService::RegisterZoneInteraction(IZoneInteraction& zone) {
    if (_activeZoneInteraction == &zone) return;
    _activeZoneInteraction = zone;
    ZoneInteractionChanged(zone);
}

void PlayerZoneInteractionService::UnregisterZoneInteraction(IZoneInteraction& zone) {
    // After entering A and then B, leaving A changes nothing here.
    if (_activeZoneInteraction != &zone) return;
    // Must come before the field is cleared, because the stop goes to whatever zone the field
    // holds.
    TryStopInteraction();
    _activeZoneInteraction = nullptr;
    ZoneInteractionChanged(nullptr);
}

bool PlayerZoneInteractionService::TryStartInteraction() {
    const Ref<IZoneInteraction> zone = _activeZoneInteraction;
    if (!zone) return false;
    zone->StartInteraction();
    ZoneInteractionStarted(zone);
    return true;
}

bool PlayerZoneInteractionService::TryStopInteraction() {
    const Ref<IZoneInteraction> zone = _activeZoneInteraction;
    if (!zone) return false;
    zone->StopInteraction();
    ZoneInteractionStopped(zone);
    return true;
}

}  // namespace fernwick
