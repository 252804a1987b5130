#include "game/grab/helpers/PickupDistanceUngrabber.h"

namespace fernwick {

void PickupDistanceUngrabber::Describe(Schema<PickupDistanceUngrabber>& schema) {
    schema.Field("ungrabDistance", &PickupDistanceUngrabber::_ungrabDistance)
        .Field("detectDelay", &PickupDistanceUngrabber::_detectDelay);
}

void PickupDistanceUngrabber::OnEnable() {
    _pickup->OnGrabbed.Add(this, &PickupDistanceUngrabber::OnGrabbed);
    _pickup->OnUngrabbed.Add(this, &PickupDistanceUngrabber::OnUngrabbed);
}

void PickupDistanceUngrabber::OnDisable() {
    _pickup->OnGrabbed.RemoveAll(this);
    _pickup->OnUngrabbed.RemoveAll(this);
}

void PickupDistanceUngrabber::OnGrabbed(GripBase&, HandType hand) {
    _grabbedHand = hand;
    _grabTime = Time::Now();
}

}  // namespace fernwick
