/*
 * Passes grabs and trigger presses on to the bow: a grab puts an arrow on the string, the trigger
 * draws and looses it, and letting go of the pickup drops it.
 */
#include "game/weapons/bow/BowAdapter.h"

#include "engine/ui/draw/Sprite.h"
#include "game/grab/pickups/Pickup.h"
#include "game/weapons/bow/Bow.h"

namespace fernwick {

void BowAdapter::Describe(Schema<BowAdapter>& schema) {
    schema.Extends<PressFeedback>()
        .Field("bow", &BowAdapter::bow)
        .Field("pickup", &BowAdapter::pickup)
        .Field("useSprite", &BowAdapter::_useSprite);
}

void BowAdapter::Awake() {
    // References set in the settings win; a component on the same object only fills an empty one.
    if (!bow) bow = GetComponent<Bow>();
    if (!pickup) pickup = GetComponent<Pickup>();
}

void BowAdapter::OnEnable() {
    ListenWhileEnabled(pickup, &Pickup::OnGrabbed, &BowAdapter::OnGrabbed);
    ListenWhileEnabled(pickup, &Pickup::OnUngrabbed, &BowAdapter::OnUngrabbed);
}

void BowAdapter::OnGrabbed(GripBase&, HandType) {
    if (bow) bow->SpawnArrow();
}

void BowAdapter::OnUngrabbed(GripBase&) {
    if (bow) bow->DropArrow();
}

void BowAdapter::StartAttack() {
    PlayPressFeedback();
    if (bow) bow->BeginCharge();
}

void BowAdapter::EndAttack() {
    StopPressFeedback();
    if (bow) bow->ReleaseShot();
}

}  // namespace fernwick
