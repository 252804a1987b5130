/*
 * Switches an outline and a fill according to the events of one socket and the grabs of the hands.
 * Grabs and let-goes both pass through `ProcessVisibility`, which keeps the list of fitting items
 * and shows the outline, puts it off while the socket is full, or hides it once no listed item
 * keeps it up. The socket's events drive the fill, and also end any wait for the outline.
 */
#include "game/grab/sockets/SocketPreview.h"

#include "engine/base/Lists.h"

namespace fernwick {

void SocketPreview::Describe(Schema<SocketPreview>& schema) {
    schema.Field("socket", &SocketPreview::_socket)
        .Required("outline", &SocketPreview::_outline)
        .Required("fill", &SocketPreview::_fill)
        .Field("disableOnLeftHandGrab", &SocketPreview::_disableOnLeftHandGrab)
        .Field("disableOnRightHandGrab", &SocketPreview::_disableOnRightHandGrab);
}

void SocketPreview::Start() {
    if (!_socket) _socket = GetComponentInParent<SocketBase>();
    _outline->SetActive(false);
    SetHover(false);
    _socket->Hovered.Add(this, &SocketPreview::OnHovered);
    _socket->Unhovered.Add(this, &SocketPreview::OnUnhovered);
    _socket->Attached.Add(this, &SocketPreview::OnAttached);
    _socket->Unattached.Add(this, &SocketPreview::OnUnattached);
    _handsGrabber->OnEndGrab.Add(this, &SocketPreview::OnGrab);
    _handsGrabber->OnEndUngrab.Add(this, &SocketPreview::OnUngrab);
}

void SocketPreview::OnAttached() {
    ResetDelayedGrab();
    SetHover(false);
    _outline->SetActive(false);
}

void SocketPreview::OnUnattached(SocketBase&, Socketable& socketable) {
    ResetDelayedGrab();
    // The wait that the grab may have begun was stopped just above, so an item pulled out by hand
    // gets its outline here. `LastSocket` still names this socket after the release.
    if (socketable.LastSocket() == _socket && socketable.GetPickup()->CheckIsGrabbed()) ShowOutlineFor(socketable);
    SetHover(true);
}

void SocketPreview::ProcessVisibility(GripBase& grip, HandType, bool isGrab) {
    const Ref<Socketable> item = Fitting(grip);
    if (!item) return;
    if (isGrab) {
        AddOnce(_socketables, item);
        ResetDelayedGrab();
        // The outline waits until the socket is free again.
        if (_socket->IsAttached()) {
            // Restarting replaces an earlier wait, so at most one item is waiting for the socket
            // to come free.
            if (Owner().IsActive()) RestartRoutine(_delayedGrab, OnDelayedGrab(item));
        } else {
            ShowOutlineFor(*item);
        }
        return;
    }
    // An item held in both hands is not gone when one lets go: it stays in the list, and its
    // outline is shown again.
    if (IsStillHeld(grip)) {
        ShowOutlineFor(*item);
        return;
    }
    std::erase(_socketables, item);
    const auto keeps = [this](const Socketable* other) { return other && KeepsOutline(*other); };
    // Another listed item may still need the outline, for instance the one in the other hand.
    if (std::ranges::any_of(_socketables, keeps)) return;
    ResetDelayedGrab();
    _outline->SetActive(false);
}

Routine SocketPreview::OnDelayedGrab(Ref<Socketable> socketable) {
    co_await While([this] { return _socket->IsAttached(); });
    // The item may have ceased to exist during the wait.
    if (socketable) ShowOutlineFor(*socketable);
}

bool SocketPreview::IsStillHeld(const GripBase& grip) const {
    if (!_disableOnLeftHandGrab && !_disableOnRightHandGrab) return grip.GetPickup()->CheckIsGrabbed();
    // With only the left hand disabled, just the right one counts here; with both disabled, either
    // does, and `ShowOutlineFor` has the last word.
    if (_disableOnLeftHandGrab) return grip.IsGrabbedRight() || (_disableOnRightHandGrab && grip.IsGrabbedLeft());
    return grip.IsGrabbedLeft();
}

bool SocketPreview::KeepsOutline(const Socketable& socketable) const {
    if (!_disableOnLeftHandGrab && !_disableOnRightHandGrab) return true;
    const Ref<GripBase> grip = socketable.GetPickup()->MainGrip();
    // Without a main grip there is no hand that could rule the item out.
    if (!grip) return true;
    if (_disableOnLeftHandGrab) return !grip->IsGrabbedLeft() || (_disableOnRightHandGrab && !grip->IsGrabbedRight());
    return !grip->IsGrabbedRight();
}

Ref<Socketable> SocketPreview::Fitting(const GripBase& grip) const {
    const Ref<Socketable> item = grip.GetPickup()->GetSocketable();
    return item && item->Category() == _socket->Category() ? item : nullptr;
}

// One disabled hand on the main grip is enough: with the left disabled, an item held in both hands
// gets no outline.
bool SocketPreview::IsHeldByDisabledHand(const Socketable& socketable) const {
    const Ref<GripBase> grip = socketable.GetPickup()->MainGrip();
    return grip &&
           ((_disableOnLeftHandGrab && grip->IsGrabbedLeft()) || (_disableOnRightHandGrab && grip->IsGrabbedRight()));
}

void SocketPreview::ShowOutlineFor(const Socketable& socketable) {
    if (!IsHeldByDisabledHand(socketable)) _outline->SetActive(true);
}

}  // namespace fernwick
