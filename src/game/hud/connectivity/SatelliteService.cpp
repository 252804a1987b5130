/*
 * Polls the advertisement kit, once in Awake and then after every delay, and tells listeners only
 * when the answer changes.
 */
#include "game/hud/connectivity/SatelliteService.h"

#include "game/publisher/Orsway.h"

namespace fernwick {

void SatelliteService::Describe(Schema<SatelliteService>& schema) {
    schema.Field("connectionCheckDelay", &SatelliteService::_connectionCheckDelay);
}

void SatelliteService::Refresh() {
    const bool available = Orsway::AreAdsReachable();
    if (available == _internetAvailable) return;
    _internetAvailable = available;
    OnInternetAvailabilityChanged(available);
}

Routine SatelliteService::CheckRoutine() {
    for (;;) {
        // Waits first, since Awake has already made the first check.
        co_await Seconds(_connectionCheckDelay);
        Refresh();
    }
}

}  // namespace fernwick
