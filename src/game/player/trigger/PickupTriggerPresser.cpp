#include "game/player/trigger/PickupTriggerPresser.h"

namespace fernwick {

void PickupTriggerPresser::Describe(Schema<PickupTriggerPresser>& schema) {
    schema.Required("grip", &PickupTriggerPresser::_grip);
}

void PickupTriggerPresser::OnEnable() {
    _grip->OnUngrab.Add(this, &PickupTriggerPresser::OnUngrab);
    _playerInput->HitPressed.Add(this, [this] { SetPressed(true); });
    _playerInput->HitReleased.Add(this, [this] { SetPressed(false); });
}

void PickupTriggerPresser::OnDisable() {
    if (_grip) _grip->OnUngrab.RemoveAll(this);
    if (!_playerInput) return;
    _playerInput->HitPressed.RemoveAll(this);
    _playerInput->HitReleased.RemoveAll(this);
}

void PickupTriggerPresser::SetPressed(bool pressed) {
    if (!_grip->IsGrabbed()) return;
    _isPressed = pressed;
    (pressed ? OnPress : OnUnpress)();
}

void PickupTriggerPresser::OnUngrab(bool fromRegrab) {
    if (!fromRegrab && std::exchange(_isPressed, false)) OnUnpress();
}

}  // namespace fernwick
