/*
 * Ties an area's part in the distance checks to its enabled state, through the system that the
 * base class injects.
 */
#include "game/spatial/distance/DistanceCheckArea.h"

#include "game/spatial/distance/DistanceCheckSystem.h"

namespace fernwick {

void DistanceCheckArea::Describe(Schema<DistanceCheckArea>& schema) {
    schema.Field("areaFormType", &DistanceCheckArea::_formType)
        .Field("areaFunction", &DistanceCheckArea::_function)
        .Field("areaZoneType", &DistanceCheckArea::_zoneType);
}

void DistanceCheckArea::OnEnable() { _distanceCheckSystem->RegisterArea(*this); }

void DistanceCheckArea::OnDisable() {
    // The system can be gone before the area when a scene closes.
    if (_distanceCheckSystem) _distanceCheckSystem->UnregisterArea(*this);
}

}  // namespace fernwick
