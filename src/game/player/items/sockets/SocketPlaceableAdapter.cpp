/*
 * Runs the exchange of an item between the player's hand and a socket. OnHover picks placing or
 * removing and shows it, Interact carries out the mode that was shown, and OnDehover clears the
 * display. The mode, the previewed socketable and the highlighted pickup are the state these three
 * share.
 */
#include "game/player/items/sockets/SocketPlaceableAdapter.h"

#include "game/grab/hand/HandsGrabber.h"
#include "game/grab/pickups/Pickup.h"
#include "game/grab/sockets/SocketBase.h"
#include "game/grab/sockets/Socketable.h"
#include "game/player/hands/IHeldItemProvider.h"

namespace fernwick {

void SocketPlaceableAdapter::Describe(Schema<SocketPlaceableAdapter>& schema) {
    schema.Required("socket", &SocketPlaceableAdapter::_socket)
        .Field("lockedAfterPlacing", &SocketPlaceableAdapter::_lockedAfterPlacing);
}

void SocketPlaceableAdapter::Inject(Container& services) { services.Fill(_heldItemProvider, _handsGrabber); }

bool SocketPlaceableAdapter::CanPlace() const {
    // A socket with room for one that already holds one fails here, as 1 >= 1, whatever is in the
    // hand.
    if (!_socket->CanAttach() || _socket->SocketablesCount() >= _socket->MaxAttachedCount()) return false;
    const Ref<Socketable> held = _heldItemProvider->TryGetHeldSocketable();
    // An empty hand, or a held thing without a socketable, gives null and so cannot be placed.
    return held && held->Category() == _socket->Category();
}

bool SocketPlaceableAdapter::CanRemove() const {
    // The hand must be empty, since Remove() puts the item straight into it.
    return _socket->CanUnattach() && _socket->IsAttached() && !_heldItemProvider->IsHoldingAnything();
}

void SocketPlaceableAdapter::OnHover() {
    // If neither is possible, the mode is left as it was, so OnDehover must have reset it before.
    if (CanPlace()) {
        _previewSocketable = _heldItemProvider->TryGetHeldSocketable();
        _socket->Hover(*_previewSocketable);
        _hoverMode = HoverMode::Place;
    } else if (CanRemove()) {
        _highlightedPickup = _socket->GetFirst()->GetPickup();
        _highlightedPickup->OutlineShow(false);
        _hoverMode = HoverMode::Remove;
    }
}

void SocketPlaceableAdapter::OnDehover() {
    _hoverMode = HoverMode::None;
    // The exchange clears the field first, so a repeated OnDehover has nothing left to hide.
    if (const Ref<Pickup> highlighted = std::exchange(_highlightedPickup, nullptr)) highlighted->OutlineHide(false);
    if (const Ref<Socketable> previewed = std::exchange(_previewSocketable, nullptr)) _socket->Unhover(*previewed);
}

void SocketPlaceableAdapter::Interact() {
    // Tests again what may have changed since OnHover, such as a socketable that has stopped being
    // attachable.
    if (_hoverMode == HoverMode::Place && _previewSocketable && _previewSocketable->IsAttachable()) {
        Place();
    } else if (_hoverMode == HoverMode::Remove && _highlightedPickup && _socket->IsAttached()) {
        Remove();
    } else {
        return;
    }
    // The hand and the socket have just swapped roles, so the display is rebuilt while the player
    // keeps looking. After a placement that does not lock, the next press can take the item out
    // again.
    OnDehover();
    OnHover();
}

void SocketPlaceableAdapter::Place() {
    // The hand lets go before the socket takes hold, so that the two never both hold the item.
    _handsGrabber->Drop();
    _socket->ForceAttach(*_previewSocketable);
    // When locked, CanRemove() fails from here on, as it asks CanUnattach() first.
    _socket->SetCanUnattach(!_lockedAfterPlacing);
}

void SocketPlaceableAdapter::Remove() {
    const Ref<Socketable> seated = _socket->GetFirst();
    if (!seated) return;
    // Detached before the grab, so the socket no longer holds what the hand receives.
    _socket->ForceUnattach(*seated, false);
    _handsGrabber->Grab(seated->GetPickup());
}

}  // namespace fernwick
