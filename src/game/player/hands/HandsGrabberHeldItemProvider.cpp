/*
 * Turns the grabber's end-of-grab and end-of-ungrab events into ItemPickedUp and ItemDropped. The
 * item is kept between the two, so HeldItem answers from that copy, while the other queries ask
 * the grabber afresh and can already answer during a transition.
 */
#include "game/player/hands/HandsGrabberHeldItemProvider.h"

#include "game/grab/hand/HandsGrabber.h"
#include "game/grab/pickups/Pickup.h"
#include "game/grab/sockets/Socketable.h"
#include "game/player/hands/IActorCarryService.h"

namespace fernwick {

void HandsGrabberHeldItemProvider::Inject(Container& services) {
    services.Fill(_handsGrabber);
    _actorCarryService = services.TryResolve<IActorCarryService>();
}

void HandsGrabberHeldItemProvider::Initialize() {
    _handsGrabber->OnEndGrab.Add(this, &HandsGrabberHeldItemProvider::OnItemGrabbed);
    _handsGrabber->OnEndUngrab.Add(this, &HandsGrabberHeldItemProvider::OnItemDropped);
}

void HandsGrabberHeldItemProvider::Dispose() {
    _handsGrabber->OnEndGrab.RemoveAll(this);
    _handsGrabber->OnEndUngrab.RemoveAll(this);
}

bool HandsGrabberHeldItemProvider::IsHoldingAnything() const {
    return _handsGrabber->IsGrabbed() || (_actorCarryService && _actorCarryService->IsCarrying());
}

bool HandsGrabberHeldItemProvider::PickupInTransition() const { return _handsGrabber->PickupInTransition(); }

Ref<Socketable> HandsGrabberHeldItemProvider::TryGetHeldSocketable() const {
    const Ref<Pickup> pickup = _handsGrabber->GrabbedPickup();
    return pickup ? pickup->GetSocketable() : nullptr;
}

Ref<SceneObject> HandsGrabberHeldItemProvider::HeldObject() const {
    // The hand still names an item while it tells of its drop, when the buttons must already see it gone.
    const Ref<Pickup> pickup = _handsGrabber->GrabbedPickup();
    return pickup && _handsGrabber->IsGrabbed() ? &pickup->Owner() : nullptr;
}

void HandsGrabberHeldItemProvider::OnItemGrabbed() {
    const Ref<IItem> item = TryGetHeldComponent<IItem>();
    // Without an IItem nothing is stored or announced, so the drop that follows stays silent too.
    if (!item) return Log::Error("Grabbed item doesn't have IItem component");
    // Stored before the event is raised, so that a listener that asks for HeldItem gets the new
    // item.
    _heldItem = item;
    ItemPickedUp(item);
}

void HandsGrabberHeldItemProvider::OnItemDropped() {
    if (!_heldItem) return;
    ItemDropped(_heldItem);
    // Cleared only after the listeners have run, as they may still read HeldItem during
    // ItemDropped.
    _heldItem = nullptr;
}

}  // namespace fernwick
