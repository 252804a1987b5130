/*
 * Notes the pose and scale at wake-up, registers for a refresh at every break, and undoes the
 * break when that refresh comes.
 */
#include "game/props/breakables/RefreshOnBreakPickup.h"

#include "game/props/breakables/PickupPutBack.h"

namespace fernwick {

void RefreshOnBreakPickup::Describe(Schema<RefreshOnBreakPickup>& schema) { schema.NoSettings(); }

void RefreshOnBreakPickup::Awake() {
    _pickup = GetComponent<Pickup>();
    _breakable = GetComponent<Breakable>();
    _objectActivityControllers = GetComponentsInChildren<ObjectActivityController>();
    _defaultPose = Owner().WorldPose();
    _defaultScale = Owner().LocalScale();
}

void RefreshOnBreakPickup::Start() {
    _breakable->OnBreak.Add(this, [this] { OnRegisterToRefresh(*this); });
}

void RefreshOnBreakPickup::Refresh() {
    PutPickupBack(Owner(), *_pickup, _defaultPose, _defaultScale, _objectActivityControllers);
    // Repair() neither places the whole object nor switches it on, so the pose is set before it
    // and the switch comes after.
    _breakable->Repair();
    Owner().SetActive(true);
}

}  // namespace fernwick
