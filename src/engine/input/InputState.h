#pragma once

#include <bitset>
#include <span>
#include <vector>

#include "engine/base/Event.h"
#include "engine/platform/WindowEvent.h"

namespace engine {

/// A touch, or the mouse while its cursor is free and its left button is down. Pixels from the bottom left.
struct Finger {
    int index = 0;  ///< The lowest that was free when it came down.
    Vec2 position;
    Vec2 startPosition;
    bool isMouse = false;
    bool canceled = false;  ///< It was taken away, by a loss of focus for one, rather than lifted: this is no click.
};

/// What is held and where things point, kept up to date from a window's events.
class InputState {
public:
    Event<const Finger&> OnFingerDown;
    Event<const Finger&> OnFingerMove;
    Event<const Finger&> OnFingerUp;
    /// After every event, and when a new frame has cleared the movements.
    Event<> OnChanged;

    void BeginFrame();
    void Apply(const WindowEvent& event);

    bool IsHeld(Key key) const { return _keys.held[static_cast<size_t>(key)]; }
    bool IsHeld(MouseButton button) const { return _buttons.held[static_cast<size_t>(button)]; }
    /// Went down in this frame, even if it is up again.
    bool WasPressed(Key key) const { return _keys.pressed[static_cast<size_t>(key)]; }
    bool WasPressed(MouseButton button) const { return _buttons.pressed[static_cast<size_t>(button)]; }

    Vec2 MousePosition() const { return _mousePosition; }
    /// This frame's.
    Vec2 MouseDelta() const { return _mouseDelta; }
    Vec2 Scroll() const { return _scroll; }

    /// These three are about real touches only; the position and movement are those of the oldest.
    bool IsTouched() const { return OldestTouch() != nullptr; }
    Vec2 TouchPosition() const { return _touchPosition; }
    Vec2 TouchDelta() const { return _touchDelta; }

    /// Oldest first.
    std::span<const Finger> Fingers() const { return _fingers; }

    bool HasFocus() const { return _hasFocus; }
    bool IsCursorCaptured() const { return _cursorCaptured; }
    /// A captured mouse is no finger.
    void SetCursorCaptured(bool captured);

private:
    template <size_t Count>
    struct Switches {
        void Set(size_t index, bool down) {
            if (down && !held[index]) pressed[index] = true;
            held[index] = down;
        }

        std::bitset<Count> held;
        std::bitset<Count> pressed;
    };

    void Handle(const KeyEvent& event);
    void Handle(const MouseMoveEvent& event);
    void Handle(const MouseButtonEvent& event);
    void Handle(const MouseWheelEvent& event);
    void Handle(const FingerEvent& event);
    void Handle(const FocusEvent& event);
    void Handle(const SuspendEvent& event);
    void Handle(const ResizeEvent&) {}
    void Handle(const QuitEvent&) {}

    void PressFinger(int64_t id, Vec2 position);
    void MoveFinger(int64_t id, Vec2 position);
    void ReleaseFinger(int64_t id, bool canceled);
    void ReleaseEverything();
    Finger* FindFinger(int64_t id);
    const Finger* OldestTouch() const;

    Switches<KeyCount> _keys;
    Switches<MouseButtonCount> _buttons;
    Vec2 _mousePosition{-1.0f};
    Vec2 _mouseDelta;
    Vec2 _scroll;
    Vec2 _touchPosition;
    Vec2 _touchDelta;
    std::vector<Finger> _fingers;
    std::vector<int64_t> _fingerIds;  ///< The window's id for each of `_fingers`.
    bool _hasFocus = true;
    bool _cursorCaptured = false;
};

}  // namespace engine
