/*
 * Decides whether a loose pickup can be taken right now. The answer is worked out afresh on each
 * call from the pickup, the carry service and the socketable, so nothing has to be kept in step.
 */
#include "game/player/items/PickupItem.h"

#include "game/grab/grips/GripBase.h"
#include "game/grab/pickups/Pickup.h"
#include "game/grab/sockets/Socketable.h"
#include "game/player/hands/IActorCarryService.h"

namespace fernwick {

void PickupItem::Describe(Schema<PickupItem>& schema) {
    schema.Required("pickup", &PickupItem::_pickup).Field("socketable", &PickupItem::_socketable);
}

void PickupItem::Inject(Container& services) {
    // This service may be missing, in which case Available() skips the carrying test.
    _actorCarryService = services.TryResolve<IActorCarryService>();
    if (!_socketable) _socketable = GetComponent<Socketable>();
}

bool PickupItem::Available() const {
    if (!_pickup->IsGrabbable() || _pickup->CheckIsGrabbed()) return false;
    if (_actorCarryService && _actorCarryService->IsCarrying()) return false;
    if (_socketable && _socketable->IsAttached()) return false;
    // Without a main grip that is active and enabled, the hand has nothing to hold it by.
    return _pickup->MainGrip() && _pickup->MainGrip()->IsActiveAndEnabled();
}

}  // namespace fernwick
