#pragma once

#include "game/spatial/distance/DistanceCheckArea.h"

namespace fernwick {

/// Wakes the objects round something that happens away from the player, by lending it a presence area.
class DynamicActivationZoneLogic final : public Component {
public:
    static void Describe(Schema<DynamicActivationZoneLogic>& schema);

    /// Puts the next spare area there, `zoneScale` across, for this many seconds. The areas are used in turn,
    /// whether or not they have come back.
    void ActivateZoneIn(Vec3 position, float deactivateDelay, float zoneScale);

private:
    Routine ParkRoutine(Ref<DistanceCheckArea> area, float delay);

    std::vector<Ref<DistanceCheckArea>> _dynamicZones;
    Vec3 _hideZonePosition{0, 10, 0};  ///< Where an idle area waits.

    size_t _activateZoneIndex = 0;
};

}  // namespace fernwick
