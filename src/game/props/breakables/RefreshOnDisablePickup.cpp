/*
 * Notes the pose and scale at wake-up, asks for a refresh whenever it is disabled, and puts the
 * pickup back when that refresh comes.
 */
#include "game/props/breakables/RefreshOnDisablePickup.h"

#include "game/grab/pickups/Pickup.h"
#include "game/painting/vacuum/VacuumableObject.h"
#include "game/props/breakables/PickupPutBack.h"
#include "game/spatial/activity/ObjectActivityController.h"

namespace fernwick {

void RefreshOnDisablePickup::Describe(Schema<RefreshOnDisablePickup>& schema) { schema.NoSettings(); }

void RefreshOnDisablePickup::Awake() {
    _pickup = GetComponent<Pickup>();
    // Refresh() uses the pickup unchecked, so an object without one is refused here, by its path.
    if (!_pickup) throw std::invalid_argument(Owner().Path() + " is put back as a pickup, but has none");
    _vacuumableObject = GetComponent<VacuumableObject>();
    _objectActivityControllers = GetComponentsInChildren<ObjectActivityController>();
    _defaultPose = Owner().WorldPose();
    _defaultScale = Owner().LocalScale();
}

// `DissolvePickupFireAffectable` counts on this: it only switches the object off, and the request
// follows from that.
void RefreshOnDisablePickup::OnDisable() { OnRegisterToRefresh(*this); }

void RefreshOnDisablePickup::Refresh() {
    PutPickupBack(Owner(), *_pickup, _defaultPose, _defaultScale, _objectActivityControllers);
    _pickup->SetIsGrabbable(true);
    if (_vacuumableObject) _vacuumableObject->ResetState();
    Owner().SetActive(true);
}

}  // namespace fernwick
