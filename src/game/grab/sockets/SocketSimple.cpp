/*
 * Seats an item without a joint, by freezing its body and locking it as kinematic. The hand lets
 * go first, then the item is admitted, its colliders and body are set, and the glide starts.
 */
#include "game/grab/sockets/SocketSimple.h"

namespace fernwick {

void SocketSimple::Describe(Schema<SocketSimple>& schema) { schema.Extends<SocketBase>(); }

void SocketSimple::Inject(Container& services) {
    SocketBase::Inject(services);
    services.Fill(_handsGrabber);
}

void SocketSimple::Attach(Socketable& socketable, bool force, SceneObject*) {
    if (Holds(socketable)) return;
    Pickup& pickup = *socketable.GetPickup();
    if (pickup.IsInHand()) _handsGrabber->Drop();

    Admit(socketable, nullptr, true);
    if (ChangeIsTrigger()) {
        socketable.MakeCollidersTrigger();
    } else {
        socketable.UnmakeCollidersTrigger();
    }
    pickup.SetFrozen(true);
    pickup.SetKinematicLock(true);
    // The last argument keeps the body frozen when the glide ends.
    Seat(socketable, force, false);
}

}  // namespace fernwick
