/*
 * Passes the hit button on as press and unpress events while the grip is held, and remembers in
 * `_isPressed` whether an unpress is still owed.
 */
#include "game/player/trigger/PickupTriggerPresser.h"

namespace fernwick {

void PickupTriggerPresser::Describe(Schema<PickupTriggerPresser>& schema) {
    schema.Required("grip", &PickupTriggerPresser::_grip);
}

void PickupTriggerPresser::OnEnable() {
    ListenWhileEnabled(_grip, &GripBase::OnUngrab, &PickupTriggerPresser::OnUngrab);
    ListenWhileEnabled(_playerInput, &IPlayerInputFacade::HitPressed, [this] { SetPressed(true); });
    ListenWhileEnabled(_playerInput, &IPlayerInputFacade::HitReleased, [this] { SetPressed(false); });
}

void PickupTriggerPresser::SetPressed(bool pressed) {
    // A release after the grip is let go stops here; OnUngrab has already sent the unpress.
    if (!_grip || !_grip->IsGrabbed()) return;
    _isPressed = pressed;
    (pressed ? OnPress : OnUnpress)();
}

void PickupTriggerPresser::OnUngrab(bool fromRegrab) {
    // A regrab keeps the trigger down.
    if (!fromRegrab && std::exchange(_isPressed, false)) OnUnpress();
}

}  // namespace fernwick
