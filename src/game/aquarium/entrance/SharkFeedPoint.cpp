/*
 * Wakes the hatch through its activity controller for a feeding and, afterwards, has the zone
 * logic activate a small zone at the hatch rather than switching it off outright.
 */
#include "game/aquarium/entrance/SharkFeedPoint.h"

#include "game/aquarium/entrance/AquariumEnter.h"
#include "game/spatial/activity/DynamicActivationZoneLogic.h"
#include "game/spatial/activity/ObjectActivityController.h"

namespace fernwick {

namespace {
constexpr float DeactivateDelay = 0.1f;
constexpr float ZoneScale = 0.3f;
}  // namespace

void SharkFeedPoint::Describe(Schema<SharkFeedPoint>& schema) {
    schema.Required("aquariumEnter", &SharkFeedPoint::_aquariumEnter);
}

void SharkFeedPoint::Inject(Container& services) {
    // Optional: without it DeactivateAquariumEnter does nothing.
    _dynamicActivationZoneLogic = services.TryResolve<DynamicActivationZoneLogic>();
}

void SharkFeedPoint::ActivateAquariumEnter() {
    if (!_aquariumEnter) return;
    // The hatch looks its controller up in its own Awake and may have none.
    if (const Ref<ObjectActivityController> activity = _aquariumEnter->GetObjectActivityController())
        activity->ActivateObject();
}

void SharkFeedPoint::DeactivateAquariumEnter() {
    if (!_aquariumEnter || !_dynamicActivationZoneLogic) return;
    _dynamicActivationZoneLogic->ActivateZoneIn(_aquariumEnter->Owner().Position(), DeactivateDelay, ZoneScale);
}

}  // namespace fernwick
