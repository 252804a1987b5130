/*
 * Passes a grab request for one assigned pickup to the hand's grabber. The pickup is Required,
 * while the animation clip may be left out, and GrabAnimationClip() then returns null.
 */
#include "game/player/items/HandGrabInteraction.h"

#include "engine/animation/clips/AnimationClip.h"
#include "game/grab/hand/HandsGrabber.h"
#include "game/grab/pickups/Pickup.h"

namespace fernwick {

void HandGrabInteraction::Describe(Schema<HandGrabInteraction>& schema) {
    schema.Required("pickup", &HandGrabInteraction::_pickup)
        .Field("grabAnimationClip", &HandGrabInteraction::_grabAnimationClip);
}

void HandGrabInteraction::Inject(Container& services) { services.Fill(_handsGrabber); }

void HandGrabInteraction::Interact() { _handsGrabber->Grab(_pickup); }

}  // namespace fernwick
