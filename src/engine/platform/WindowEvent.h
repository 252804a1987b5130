#pragma once

#include <cstdint>
#include <variant>

#include "engine/base/Math.h"

// What a window reports, as plain records that a test can make just as well.
// Positions and movements are in pixels from the bottom left corner, +Y up.
namespace engine {

/// A key by its place on a US keyboard, whatever the layout prints on it.
enum class Key : uint8_t {
    // clang-format off
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Space, Enter, Escape, Tab, Backspace, Delete, Insert, Home, End, PageUp, PageDown,
    LeftArrow, RightArrow, UpArrow, DownArrow,
    LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
    Minus, Equals, LeftBracket, RightBracket, Semicolon, Quote, Backquote, Backslash, Comma, Period, Slash,
    // clang-format on
};
inline constexpr int KeyCount = int(Key::Slash) + 1;

enum class MouseButton : uint8_t { Left, Right, Middle };
inline constexpr int MouseButtonCount = 3;

/// A key went down or came up. Auto-repeat is not reported.
struct KeyEvent {
    Key key = Key::None;
    bool pressed = false;
};

struct MouseMoveEvent {
    Vec2 position;  ///< Meaningless while the cursor is captured.
    Vec2 delta;
};

struct MouseButtonEvent {
    MouseButton button = MouseButton::Left;
    bool pressed = false;
    Vec2 position;
};

struct MouseWheelEvent {
    Vec2 delta;  ///< Notches; +Y is away from the player.
};

enum class FingerPhase : uint8_t { Down, Move, Up };

/// A real touch. The mouse is never reported as a finger, nor a finger as the mouse.
struct FingerEvent {
    int64_t id = 0;  ///< The same from Down to Up.
    FingerPhase phase = FingerPhase::Down;
    Vec2 position;
    Vec2 delta;
};

struct FocusEvent {
    bool focused = true;
};

/// The window was minimised or sent to the background, or has come back.
struct SuspendEvent {
    bool suspended = true;
};

struct ResizeEvent {
    Vec2i size;
};

/// The player closed the window, or the process was asked to end.
struct QuitEvent {};

using WindowEvent = std::variant<KeyEvent, MouseMoveEvent, MouseButtonEvent, MouseWheelEvent, FingerEvent, FocusEvent,
                                 SuspendEvent, ResizeEvent, QuitEvent>;

}  // namespace engine
