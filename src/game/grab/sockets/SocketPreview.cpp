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
    _fill->SetActive(false);
    _socket->Hovered.Add(this, &SocketPreview::OnHovered);
    _socket->Unhovered.Add(this, &SocketPreview::OnUnhovered);
    _socket->Attached.Add(this, &SocketPreview::OnAttached);
    _socket->Unattached.Add(this, &SocketPreview::OnUnattached);
    _handsGrabber->OnEndGrab.Add(this, &SocketPreview::OnGrab);
    _handsGrabber->OnEndUngrab.Add(this, &SocketPreview::OnUngrab);
}

void SocketPreview::OnAttached() {
    ResetDelayedGrab();
    _fill->SetActive(false);
    _outline->SetActive(false);
}

void SocketPreview::OnUnattached(SocketBase&, Socketable& socketable) {
    ResetDelayedGrab();
    if (socketable.LastSocket() == _socket && socketable.GetPickup()->CheckIsGrabbed()) ShowOutlineFor(socketable);
    _fill->SetActive(true);
}

void SocketPreview::OnGrab(GripBase& grip, HandType) {
    const Ref<Socketable> item = Fitting(grip);
    if (!item) return;
    AddOnce(_socketables, item);
    if (Owner().IsActive()) RestartRoutine(_delayedGrab, OnDelayedGrab(item));
}

Routine SocketPreview::OnDelayedGrab(Ref<Socketable> socketable) {
    co_await While([this] { return _socket->IsAttached(); });
    if (socketable) ShowOutlineFor(*socketable);
}

void SocketPreview::OnUngrab(GripBase& grip, HandType) {
    const Ref<Socketable> item = Fitting(grip);
    if (!item) return;
    if (!_disableOnLeftHandGrab && !_disableOnRightHandGrab && item->GetPickup()->CheckIsGrabbed()) {
        ShowOutlineFor(*item);
        return;
    }
    std::erase(_socketables, item);
    const auto qualifies = [this](const Socketable* other) { return other && !IsHeldByDisabledHand(*other); };
    if (std::ranges::any_of(_socketables, qualifies)) return;
    ResetDelayedGrab();
    _outline->SetActive(false);
}

Ref<Socketable> SocketPreview::Fitting(const GripBase& grip) const {
    const Ref<Socketable> item = grip.GetPickup()->GetSocketable();
    return item && item->Category() == _socket->Category() ? item : nullptr;
}

bool SocketPreview::IsHeldByDisabledHand(const Socketable& socketable) const {
    const Ref<GripBase> grip = socketable.GetPickup()->MainGrip();
    return grip &&
           ((_disableOnLeftHandGrab && grip->IsGrabbedLeft()) || (_disableOnRightHandGrab && grip->IsGrabbedRight()));
}

void SocketPreview::ShowOutlineFor(const Socketable& socketable) {
    if (!IsHeldByDisabledHand(socketable)) _outline->SetActive(true);
}

}  // namespace fernwick
