/*
 * Answers from the shark's own pickups whether a given hand holds it, worked out anew at each
 * call.
 */
#include "game/aquarium/shark/SharkGrabForceBreaker.h"

#include "game/aquarium/shark/Shark.h"
#include "game/grab/hand/HandsGrabber.h"
#include "game/grab/pickups/Pickup.h"

namespace fernwick {

void SharkGrabForceBreaker::Describe(Schema<SharkGrabForceBreaker>& schema) {
    schema.Required("shark", &SharkGrabForceBreaker::_shark)
        .Field("forceThreshold", &SharkGrabForceBreaker::_forceThreshold);
}

void SharkGrabForceBreaker::Inject(Container& services) { _handsGrabber = services.TryResolve<HandsGrabber>(); }

bool SharkGrabForceBreaker::IsSharkGrabbedByHand(HandType hand) const {
    if (!_shark) return false;
    // One part in the hand is enough, whichever it is. Empty entries are skipped, and a shark
    // without parts counts as not held.
    return std::ranges::any_of(_shark->Pickups(), [hand](const Ref<Pickup>& part) {
        if (!part) return false;
        const HoldingHands holding = part->GetHoldingHands();
        return (hand == HandType::Left && holding.left) || (hand == HandType::Right && holding.right);
    });
}

}  // namespace fernwick
