/*
 * Lends presence areas out in turn: one is moved to the wanted place, and a routine takes it back
 * to the hiding position after the delay.
 */
#include "game/spatial/activity/DynamicActivationZoneLogic.h"

namespace fernwick {

void DynamicActivationZoneLogic::Describe(Schema<DynamicActivationZoneLogic>& schema) {
    schema.Required("dynamicZones", &DynamicActivationZoneLogic::_dynamicZones)
        .Field("hideZonePosition", &DynamicActivationZoneLogic::_hideZonePosition);
}

void DynamicActivationZoneLogic::ActivateZoneIn(Vec3 position, float deactivateDelay, float zoneScale) {
    if (_dynamicZones.empty()) throw std::out_of_range("DynamicActivationZoneLogic has no areas");
    // One round at most, so a list of nothing but null entries ends without effect. With three
    // areas and the index at 2, the order is 2, 0, 1.
    for (size_t tried = 0; tried < _dynamicZones.size(); ++tried) {
        DistanceCheckArea* area = _dynamicZones[_activateZoneIndex];
        _activateZoneIndex = (_activateZoneIndex + 1) % _dynamicZones.size();
        if (!area) continue;

        // Scaled before it is moved, so it does not arrive with its previous size.
        area->Owner().SetLocalScale(Vec3(zoneScale));
        area->Owner().SetPosition(position);
        StartRoutine(ParkRoutine(area, deactivateDelay));
        return;
    }
}

Routine DynamicActivationZoneLogic::ParkRoutine(Ref<DistanceCheckArea> area, float delay) {
    co_await Seconds(delay);
    if (area) area->Owner().SetPosition(_hideZonePosition);
}

}  // namespace fernwick
