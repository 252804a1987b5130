/*
 * Turns window events into held and pressed keys, summed movement and a list of fingers, in which
 * the left mouse button counts as one. BeginFrame must come before the frame's Apply calls, as it
 * drops what belongs to the last frame. _fingers and _fingerIds run in step, so the same place in
 * both stands for one finger, in the order of pressing.
 */
#include "engine/input/InputState.h"

#include "engine/base/Lists.h"

namespace engine {
namespace {

constexpr int64_t MouseFingerId = std::numeric_limits<int64_t>::min();

}  // namespace

void InputState::BeginFrame() {
    _keys.pressed.reset();
    _buttons.pressed.reset();
    // Read before the reset, so listeners also hear when movement falls back to zero.
    const bool hadMoved = !IsZero(_mouseDelta) || !IsZero(_scroll) || !IsZero(_touchDelta);
    _mouseDelta = _scroll = _touchDelta = Vec2(0.0f);
    if (hadMoved) OnChanged();
}

void InputState::Apply(const WindowEvent& event) {
    std::visit([this](const auto& record) { Handle(record); }, event);
    OnChanged();
}

void InputState::SetCursorCaptured(bool captured) {
    _cursorCaptured = captured;
    if (captured) ReleaseFinger(MouseFingerId, true);
}

void InputState::Handle(const KeyEvent& event) { _keys.Set(static_cast<size_t>(event.key), event.pressed); }

void InputState::Handle(const MouseMoveEvent& event) {
    _mouseDelta += event.delta;
    if (_cursorCaptured) return;
    _mousePosition = event.position;
    MoveFinger(MouseFingerId, event.position);
}

void InputState::Handle(const MouseButtonEvent& event) {
    _buttons.Set(static_cast<size_t>(event.button), event.pressed);
    if (_cursorCaptured) return;
    _mousePosition = event.position;
    if (event.button != MouseButton::Left) return;

    if (event.pressed) return PressFinger(MouseFingerId, event.position);
    // The button may come up somewhere new, so listeners get the move before the lift.
    MoveFinger(MouseFingerId, event.position);
    ReleaseFinger(MouseFingerId, false);
}

void InputState::Handle(const MouseWheelEvent& event) { _scroll += event.delta; }

void InputState::Handle(const FingerEvent& event) {
    if (event.phase == FingerPhase::Down) {
        if (!IsTouched()) _touchPosition = event.position;
        return PressFinger(event.id, event.position);
    }
    // Of the fingers that move, only the oldest touch drives the touch position and delta. The
    // delta must be taken before MoveFinger overwrites the old position: x going from 10 to 14
    // adds 4.
    if (const Finger* finger = FindFinger(event.id); finger && finger == OldestTouch()) {
        _touchDelta += event.position - finger->position;
        _touchPosition = event.position;
    }
    MoveFinger(event.id, event.position);
    if (event.phase == FingerPhase::Up) ReleaseFinger(event.id, false);
}

void InputState::Handle(const FocusEvent& event) {
    _hasFocus = event.focused;
    if (!event.focused) ReleaseEverything();
}

void InputState::Handle(const SuspendEvent& event) {
    if (event.suspended) ReleaseEverything();
}

void InputState::PressFinger(int64_t id, Vec2 position) {
    // Its lift may have been lost.
    ReleaseFinger(id, true);

    // Takes the lowest free index: with 0 and 2 in use, the new finger gets 1.
    Finger finger{.position = position, .startPosition = position, .isMouse = id == MouseFingerId};
    while (Contains(_fingers, finger.index, &Finger::index)) ++finger.index;
    _fingers.push_back(finger);
    _fingerIds.push_back(id);
    OnFingerDown(finger);
}

void InputState::MoveFinger(int64_t id, Vec2 position) {
    Finger* finger = FindFinger(id);
    // Mouse movement with the left button up ends here, as it has no finger.
    if (!finger || finger->position == position) return;
    finger->position = position;
    // A copy, since a listener may capture the cursor and so remove the finger.
    OnFingerMove(Finger(*finger));
}

void InputState::ReleaseFinger(int64_t id, bool canceled) {
    const Finger* found = FindFinger(id);
    if (!found) return;

    // Copied and taken out of both lists before the event, so a listener finds it gone and the
    // loop in ReleaseEverything moves on.
    Finger finger = *found;
    finger.canceled = canceled;
    _fingers.erase(_fingers.begin() + (found - _fingers.data()));
    std::erase(_fingerIds, id);
    OnFingerUp(finger);
}

void InputState::ReleaseEverything() {
    _keys.held.reset();
    _buttons.held.reset();
    while (!_fingerIds.empty()) ReleaseFinger(_fingerIds.front(), true);
}

Finger* InputState::FindFinger(int64_t id) {
    const auto found = std::ranges::find(_fingerIds, id);
    // The pointer holds only until a finger is added or removed.
    return found == _fingerIds.end() ? nullptr : &_fingers[found - _fingerIds.begin()];
}

const Finger* InputState::OldestTouch() const {
    const auto found = std::ranges::find(_fingers, false, &Finger::isMouse);
    return found == _fingers.end() ? nullptr : &*found;
}

}  // namespace engine
