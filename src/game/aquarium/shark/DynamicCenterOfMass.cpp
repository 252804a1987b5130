/*
 * Moves its own object to the grip that a hand takes and back to the pickup on release, driven by
 * the pickup's two events.
 */
#include "game/aquarium/shark/DynamicCenterOfMass.h"

#include "game/grab/grips/GripBase.h"
#include "game/grab/pickups/Pickup.h"

namespace fernwick {

void DynamicCenterOfMass::Describe(Schema<DynamicCenterOfMass>& schema) { schema.NoSettings(); }

void DynamicCenterOfMass::Awake() { _pickup = GetComponentInParent<Pickup>(); }

void DynamicCenterOfMass::OnEnable() {
    // With no pickup above it, the marker listens to nothing and stays put.
    if (!_pickup) return;
    ListenWhileEnabled(_pickup, &Pickup::OnGrabbed, &DynamicCenterOfMass::OnGrabbed);
    ListenWhileEnabled(_pickup, &Pickup::OnUngrabbed, &DynamicCenterOfMass::OnUngrabbed);
}

void DynamicCenterOfMass::OnGrabbed(GripBase& grip, HandType) { Owner().SetPosition(grip.Owner().Position()); }

void DynamicCenterOfMass::OnUngrabbed(GripBase&) { Owner().SetPosition(_pickup->Owner().Position()); }

}  // namespace fernwick
