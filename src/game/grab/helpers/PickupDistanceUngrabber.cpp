/*
 * Notes the hand and the time of each grab while enabled, and forgets the hand on release.
 */
#include "game/grab/helpers/PickupDistanceUngrabber.h"

namespace fernwick {

void PickupDistanceUngrabber::Describe(Schema<PickupDistanceUngrabber>& schema) {
    schema.Field("ungrabDistance", &PickupDistanceUngrabber::_ungrabDistance)
        .Field("detectDelay", &PickupDistanceUngrabber::_detectDelay);
}

void PickupDistanceUngrabber::OnEnable() {
    ListenWhileEnabled(_pickup, &Pickup::OnGrabbed, &PickupDistanceUngrabber::OnGrabbed);
    ListenWhileEnabled(_pickup, &Pickup::OnUngrabbed, &PickupDistanceUngrabber::OnUngrabbed);
}

void PickupDistanceUngrabber::OnGrabbed(GripBase&, HandType hand) {
    _grabbedHand = hand;
    // Starts the detect delay: with 0.2 seconds, a grab at 10.0 is within it until 10.2.
    _grabTime = Time::Now();
}

}  // namespace fernwick
