/*
 * Every few frames this walks the inherited set of pickups and looks for those below a configured
 * height. Rescue passes over what is held or animated, switches off a pooled item and respawns
 * another at its spawn point. The height and the interval come from a record read in Initialize,
 * and without it Tick does nothing.
 */
#include "game/grab/upkeep/PickupRespawnSafetyService.h"

#include "game/core/records/RecordService.h"
#include "game/grab/pickups/Pickup.h"
#include "game/spatial/activity/ObjectActivityController.h"

namespace fernwick {

namespace {
// Metres. A kill plane above this is warned about but still used; the default of -2 lies below it.
constexpr float HighestSafePlane = -1;
/// A pool hands its items out below the plane, and whoever takes one needs a moment to place it.
constexpr float HandOutGrace = 0.1f;
}  // namespace

void MobileRespawnSafetyConfig::Describe(Schema<MobileRespawnSafetyConfig>& schema) {
    schema.Extends<Record>()
        .Field("killPlaneY", &MobileRespawnSafetyConfig::KillPlaneY)
        .Field("checkIntervalFrames", &MobileRespawnSafetyConfig::CheckIntervalFrames);
}

void PickupRespawnSafetyService::Inject(Container& services) { services.Fill(_records); }

void PickupRespawnSafetyService::Initialize() {
    _config = _records->GetRecord<MobileRespawnSafetyConfig>();
    if (_config && _config->KillPlaneY > HighestSafePlane) {
        Log::Warning(
            "[PickupRespawnSafetyService] KillPlaneY={} looks too high; pickups may respawn while still above the "
            "floor.",
            _config->KillPlaneY);
    }
}

void PickupRespawnSafetyService::Tick() {
    // With an interval of 4, three ticks only count and the fourth checks.
    if (!_config || ++_frameCounter < _config->CheckIntervalFrames) return;
    _frameCounter = 0;

    // Backwards, as a pickup that is switched off leaves the list and may take others with it.
    for (size_t index = Pickups().size(); index-- > 0;) {
        // If handling index 5 leaves three pickups in the list, indexes 4 and 3 are passed over
        // and the walk goes on at 2.
        if (index >= Pickups().size()) continue;
        // Copied out, since Rescue can change the list while the pickup is still in use.
        const Ref<Pickup> pickup = Pickups()[index];
        if (!pickup) {
            Unregister(pickup);
        } else if (pickup->Owner().Position().y < _config->KillPlaneY) {
            Rescue(*pickup);
        }
    }
}

void PickupRespawnSafetyService::Rescue(Pickup& pickup) const {
    if (pickup.CheckIsGrabbed() || pickup.IsInHand() || pickup.IsInAnimation()) return;
    // A pickup that is neither pooled nor has a spawn point falls through both branches and stays
    // as it is.
    if (pickup.IsPoolInstantiated()) {
        // One enabled 0.05 seconds ago is left alone; a later check takes it if it is still below
        // the plane.
        if (Time::Now() - pickup.LastEnableTime() >= HandOutGrace) pickup.Owner().SetActive(false);
    } else if (pickup.SpawnPoint()) {
        pickup.Respawn();
        if (const auto activity = pickup.GetObjectActivityController()) activity->ActivateObject();
    }
}

}  // namespace fernwick
