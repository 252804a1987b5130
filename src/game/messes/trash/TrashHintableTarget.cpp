/*
 * Brings the ways a piece can be used up together into a single OnConsumed per outing. Being
 * vacuumed or burnt leads to Consume, and enabling the object again makes it ready for the next
 * outing.
 */
#include "game/messes/trash/TrashHintableTarget.h"

#include "game/grab/pickups/Pickup.h"
#include "game/painting/vacuum/VacuumableObject.h"
#include "game/props/fire/DissolvePickupFireAffectable.h"

namespace fernwick {

using Self = TrashHintableTarget;

void TrashHintableTarget::Describe(Schema<TrashHintableTarget>& schema) {
    schema.Field("hintOffset", &Self::_hintOffset);
}

void TrashHintableTarget::Awake() {
    _pickup = GetComponent<Pickup>();
    _vacuumableObject = GetComponent<VacuumableObject>();
    _fireAffectable = GetComponent<DissolvePickupFireAffectable>();
}

void TrashHintableTarget::OnEnable() {
    _consumed = false;
    // A piece that went into the bin, or into a vacuum, on an earlier outing comes back whole.
    if (_pickup) _pickup->SetIsGrabbable(true);
    if (_vacuumableObject) {
        // Reset before listening, so that the reset itself can't be taken for a vacuuming.
        _vacuumableObject->ResetState();
        ListenWhileEnabled(_vacuumableObject, &VacuumableObject::OnCleared, &Self::OnVacuumed);
    }
    if (_fireAffectable)
        ListenWhileEnabled(_fireAffectable, &DissolvePickupFireAffectable::OnFireAffected, &Self::OnBurnt);
}

void TrashHintableTarget::Consume() {
    if (_consumed) return;
    // Set before the event, so a listener that calls Consume again gets no second one.
    _consumed = true;
    OnConsumed(*this);
}

}  // namespace fernwick
