/*
 * Tracks one finger on a panel, from press to lift, and reports its movement frame by frame. The
 * finger that presses first is remembered by its id, and drags and lifts of other fingers are
 * ignored. Drag events only store the latest position; Update turns it into the movement since the
 * previous frame.
 */
#include "game/player/input/touch/PanelButton.h"

#include "engine/scene/Engine.h"

namespace fernwick {
namespace {

constexpr Vec3 PressedScale{0.9f, 0.9f, 0.9f};

Vec2 ViewportPosition(const PointerEvent& event) { return event.position / Vec2(Engine::Current().ScreenSize()); }

}  // namespace

void PanelButton::Describe(Schema<PanelButton>& schema) {
    schema.Field("colorImage", &PanelButton::_colorImage).Field("pressedColor", &PanelButton::_pressedColor);
}

void PanelButton::OnPointerDown(const PointerEvent& event) {
    // A second finger on a pressed panel changes nothing, so the first keeps its claim.
    if (std::exchange(_isPressed, true)) return;
    _activePointerId = event.pointerId;
    SetOverButton(true);
    Pressed(event);
    Owner().SetLocalScale(PressedScale);
}

void PanelButton::OnPointerUp(const PointerEvent& event) {
    if (event.pointerId != _activePointerId) return;
    // Raised before the flag is cleared, so a listener still sees IsPressed() as true. After
    // OnDisable has cleared the flag, a late lift raises nothing.
    if (_isPressed && _isOverButton) UnPressed(event);
    _isPressed = false;
    SetOverButton(false);
    Owner().SetLocalScale(Vector::One);
}

void PanelButton::OnPointerEnter(const PointerEvent&) { SetOverButton(true); }

void PanelButton::OnPointerExit(const PointerEvent&) { SetOverButton(false); }

void PanelButton::OnDrag(const PointerEvent& event) {
    if (event.pointerId == _activePointerId) _newPositionFromDrag = ViewportPosition(event);
}

void PanelButton::Awake() {
    if (_colorImage) _defaultColor = _colorImage->GetColor();
}

void PanelButton::Update() {
    // If the position goes from 0.50 to 0.53, the value is 0.03; with no drag event before the
    // next Update, it falls back to 0. Several drag events within one frame add up, as only the
    // last position counts.
    _dragValue = _newPositionFromDrag - std::exchange(_lastSavedDragPosition, _newPositionFromDrag);
}

void PanelButton::RestartDrag(const PointerEvent& event) {
    if (event.pointerId != _activePointerId) return;
    _dragValue = Vec2(0.0f);
    // Both positions must move together, or the next Update would report the jump from the
    // previous drag's end as movement.
    _newPositionFromDrag = _lastSavedDragPosition = ViewportPosition(event);
}

void PanelButton::SetOverButton(bool over) {
    _isOverButton = over;
    if (_colorImage) _colorImage->SetColor(over ? _pressedColor : _defaultColor);
}

}  // namespace fernwick
