#pragma once

#include "engine/input/InputState.h"

namespace engine {

/// What the player is playing with.
enum class InputMode { KeyboardAndMouse, Touch };

/// The keyboard, the mouse and the fingers of the running engine. Events are raised in the frame's input phase.
namespace Input {

InputState& State();

inline bool IsHeld(Key key) { return State().IsHeld(key); }
inline bool WasPressed(Key key) { return State().WasPressed(key); }
inline std::span<const Finger> Fingers() { return State().Fingers(); }

inline Event<const Finger&>& OnFingerDown() { return State().OnFingerDown; }
inline Event<const Finger&>& OnFingerMove() { return State().OnFingerMove; }
inline Event<const Finger&>& OnFingerUp() { return State().OnFingerUp; }

inline bool IsCursorCaptured() { return State().IsCursorCaptured(); }
/// A captured cursor is hidden, points at nothing and reports movement without end.
void SetCursorCaptured(bool captured);

/// Touch at first if there is a touch screen. After that a real finger chooses touch, and a letter key the keyboard.
InputMode Mode();
/// Keeps to touch whatever is pressed, with the mouse as a finger.
void ForceTouchMode();
/// Raised before the finger or key that caused it is reported.
Event<InputMode>& OnModeChanged();

}  // namespace Input
}  // namespace engine
