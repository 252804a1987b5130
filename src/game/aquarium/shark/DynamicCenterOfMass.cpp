#include "game/aquarium/shark/DynamicCenterOfMass.h"

#include "game/grab/grips/GripBase.h"
#include "game/grab/pickups/Pickup.h"

namespace fernwick {

void DynamicCenterOfMass::Describe(Schema<DynamicCenterOfMass>& schema) { schema.NoSettings(); }

void DynamicCenterOfMass::Awake() { _pickup = GetComponentInParent<Pickup>(); }

void DynamicCenterOfMass::OnEnable() {
    if (!_pickup) return;
    _pickup->OnGrabbed.Add(this, &DynamicCenterOfMass::OnGrabbed);
    _pickup->OnUngrabbed.Add(this, &DynamicCenterOfMass::OnUngrabbed);
}

void DynamicCenterOfMass::OnDisable() {
    if (!_pickup) return;
    _pickup->OnGrabbed.Remove(this, &DynamicCenterOfMass::OnGrabbed);
    _pickup->OnUngrabbed.Remove(this, &DynamicCenterOfMass::OnUngrabbed);
}

void DynamicCenterOfMass::OnGrabbed(GripBase& grip, HandType) { Owner().SetPosition(grip.Owner().Position()); }

void DynamicCenterOfMass::OnUngrabbed(GripBase&) { Owner().SetPosition(_pickup->Owner().Position()); }

}  // namespace fernwick
