/*
 * Turns one finger's position into a direction and moves the handle to match. `_pointer` holds
 * that finger from press to release, and events of other fingers are ignored meanwhile.
 * `OnPointerDown` records where the background rests, `OnDrag` computes the tilt, and `Release`
 * undoes both.
 */
#include "engine/ui/widgets/Joystick.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/layout/RectTransform.h"

namespace engine {

void Joystick::Describe(Schema<Joystick>& schema) {
    schema.Required("background", &Joystick::_background)
        .Required("handle", &Joystick::_handle)
        .Field("range", &Joystick::_range)
        .Field("deadZone", &Joystick::_deadZone)
        .Field("floating", &Joystick::_floating);
}

void Joystick::OnPointerDown(const PointerEvent& event) {
    if (_pointer) return;
    _pointer = event.pointerId;
    _restPosition = _background->AnchoredPosition();
    if (_floating) {
        const std::optional<Vec2> thumb = Canvas::ScreenToLocal(_background->Owner(), event.position);
        _background->SetAnchoredPosition(_restPosition + thumb.value_or(Vec2(0.0f)));
    }
    // Runs after a floating background has moved, so the thumb is measured from its new place and
    // the direction is set without waiting for a drag.
    OnDrag(event);
}

void Joystick::OnDrag(const PointerEvent& event) {
    if (_pointer != event.pointerId) return;
    const Vec2 thumb = Canvas::ScreenToLocal(_background->Owner(), event.position).value_or(Vec2(0.0f));
    _handle->SetAnchoredPosition(ClampLength(thumb, _range));
    // At the defaults, tilt starts at 6.4 units and is full at 64: a thumb 35.2 units out gives
    // (35.2 - 6.4) / 57.6 = 0.5. The handle ignores the dead zone and moves from the first unit.
    _direction = Normalized(thumb) * InverseLerp(_deadZone * _range, _range, Length(thumb));
}

void Joystick::OnPointerUp(const PointerEvent& event) {
    if (_pointer == event.pointerId) Release();
}

void Joystick::Release() {
    // Emptying `_pointer` also tests it, so disabling a stick that is not held cannot move the
    // background to a rest position that no press recorded.
    if (!std::exchange(_pointer, std::nullopt)) return;
    _direction = Vec2(0.0f);
    _handle->SetAnchoredPosition(Vec2(0.0f));
    _background->SetAnchoredPosition(_restPosition);
}

}  // namespace engine
