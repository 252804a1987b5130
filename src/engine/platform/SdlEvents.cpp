/*
 * Turns one SDL event into at most one event of the game's own. TranslateEvent chooses by type and
 * hands the details to the Translate overloads, none of which keeps any state. Positions change on
 * the way from SDL's, which grow downwards from the top left, to pixels that grow upwards from the
 * bottom left, so the caller passes in the window's present extent.
 */
#include "engine/platform/SdlEvents.h"

#include <SDL_events.h>

namespace engine {
namespace {

// Scancodes name places on the keyboard, not the letters printed there, so keys keep their
// positions whatever the player's layout.
Key TranslateKey(SDL_Scancode code) {
    // Relies on Key listing its letters, the digits 1 to 9 and F1 to F12 in the same unbroken
    // order as SDL: C lies 2 after A in both. Reordering Key would break this without a compile
    // error.
    const auto inRun = [code](Key firstKey, SDL_Scancode first) { return Key(int(firstKey) + code - first); };
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) return inRun(Key::A, SDL_SCANCODE_A);
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) return inRun(Key::Digit1, SDL_SCANCODE_1);
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) return inRun(Key::F1, SDL_SCANCODE_F1);
    switch (code) {
        // SDL places 0 after 9, so it does not belong to the run that starts at 1.
        case SDL_SCANCODE_0: return Key::Digit0;
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER: return Key::Enter;
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK: return Key::Escape;
        case SDL_SCANCODE_TAB: return Key::Tab;
        case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
        case SDL_SCANCODE_DELETE: return Key::Delete;
        case SDL_SCANCODE_INSERT: return Key::Insert;
        case SDL_SCANCODE_HOME: return Key::Home;
        case SDL_SCANCODE_END: return Key::End;
        case SDL_SCANCODE_PAGEUP: return Key::PageUp;
        case SDL_SCANCODE_PAGEDOWN: return Key::PageDown;
        case SDL_SCANCODE_LEFT: return Key::LeftArrow;
        case SDL_SCANCODE_RIGHT: return Key::RightArrow;
        case SDL_SCANCODE_UP: return Key::UpArrow;
        case SDL_SCANCODE_DOWN: return Key::DownArrow;
        case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT: return Key::RightShift;
        case SDL_SCANCODE_LCTRL: return Key::LeftCtrl;
        case SDL_SCANCODE_RCTRL: return Key::RightCtrl;
        case SDL_SCANCODE_LALT: return Key::LeftAlt;
        case SDL_SCANCODE_RALT: return Key::RightAlt;
        case SDL_SCANCODE_MINUS: return Key::Minus;
        case SDL_SCANCODE_EQUALS: return Key::Equals;
        case SDL_SCANCODE_LEFTBRACKET: return Key::LeftBracket;
        case SDL_SCANCODE_RIGHTBRACKET: return Key::RightBracket;
        case SDL_SCANCODE_SEMICOLON: return Key::Semicolon;
        case SDL_SCANCODE_APOSTROPHE: return Key::Quote;
        case SDL_SCANCODE_GRAVE: return Key::Backquote;
        case SDL_SCANCODE_BACKSLASH: return Key::Backslash;
        case SDL_SCANCODE_COMMA: return Key::Comma;
        case SDL_SCANCODE_PERIOD: return Key::Period;
        case SDL_SCANCODE_SLASH: return Key::Slash;
        default: return Key::None;
    }
}

// Scales points to pixels and turns y upwards. In a window of 1280x720 points and 2560x1440
// pixels, a movement of (3, 5) becomes (6, -10). The lower bound of 1 prevents a division by zero
// when the window has no size.
Vec2 MouseMovement(int x, int y, WindowExtent extent) {
    return Vec2(x, -y) * Vec2(extent.pixels) / Max(Vec2(extent.points), Vec2(1));
}

// Shifting y before the flip gives height - 1 - y. With 720 points, the bottom row, 719, becomes 0
// and the top row, 0, becomes 719, both before scaling to pixels.
Vec2 MousePosition(int x, int y, WindowExtent extent) { return MouseMovement(x, y + 1 - extent.points.y, extent); }

std::optional<WindowEvent> Translate(const SDL_KeyboardEvent& event) {
    const Key key = TranslateKey(event.keysym.scancode);
    // A held key makes SDL repeat the key-down event. Dropping the repeats leaves one event for
    // each press.
    if (event.repeat || key == Key::None) return std::nullopt;
    return KeyEvent{key, event.type == SDL_KEYDOWN};
}

std::optional<WindowEvent> Translate(const SDL_MouseButtonEvent& event, WindowExtent extent) {
    // SDL numbers left, middle and right as 1, 2 and 3, and the side buttons from 4. With those
    // gone, whatever is neither left nor right must be the middle one.
    if (event.button > SDL_BUTTON_RIGHT) return std::nullopt;
    const MouseButton button = event.button == SDL_BUTTON_LEFT    ? MouseButton::Left
                               : event.button == SDL_BUTTON_RIGHT ? MouseButton::Right
                                                                  : MouseButton::Middle;
    return MouseButtonEvent{button, event.type == SDL_MOUSEBUTTONDOWN, MousePosition(event.x, event.y, extent)};
}

// SDL gives touches as fractions of the window, so they are multiplied by the pixels without going
// through points. In 2560x1440 pixels, a touch at (0.25, 0.25) lands at (640, 1080).
FingerEvent Translate(const SDL_TouchFingerEvent& event, FingerPhase phase, WindowExtent extent) {
    const Vec2 size = extent.pixels;
    return {event.fingerId, phase, Vec2(event.x, 1 - event.y) * size, Vec2(event.dx, -event.dy) * size};
}

std::optional<WindowEvent> Translate(const SDL_WindowEvent& event, WindowExtent extent) {
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: return FocusEvent{true};
        case SDL_WINDOWEVENT_FOCUS_LOST: return FocusEvent{false};
        case SDL_WINDOWEVENT_MINIMIZED: return SuspendEvent{true};
        case SDL_WINDOWEVENT_RESTORED:
        // A minimised window may come back maximised, so this ends a suspension too. It also
        // arrives when nothing was suspended; Window::PollEvents drops such repeats.
        case SDL_WINDOWEVENT_MAXIMIZED: return SuspendEvent{false};
        // The event itself carries the size in points, so the pixels are taken from the extent.
        case SDL_WINDOWEVENT_SIZE_CHANGED: return ResizeEvent{extent.pixels};
        default: return std::nullopt;
    }
}

}  // namespace

std::optional<WindowEvent> TranslateEvent(const SDL_Event& event, WindowExtent extent) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: return Translate(event.key);
        case SDL_MOUSEMOTION:
            // Movement comes from SDL's relative values and not from the difference between
            // positions, because a captured cursor goes on reporting the former.
            return MouseMoveEvent{MousePosition(event.motion.x, event.motion.y, extent),
                                  MouseMovement(event.motion.xrel, event.motion.yrel, extent)};
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return Translate(event.button, extent);
        // The precise values keep the fractions of a step that smooth wheels and touchpads report.
        case SDL_MOUSEWHEEL: return MouseWheelEvent{{event.wheel.preciseX, event.wheel.preciseY}};
        case SDL_FINGERDOWN: return Translate(event.tfinger, FingerPhase::Down, extent);
        case SDL_FINGERMOTION: return Translate(event.tfinger, FingerPhase::Move, extent);
        case SDL_FINGERUP: return Translate(event.tfinger, FingerPhase::Up, extent);
        case SDL_WINDOWEVENT: return Translate(event.window, extent);
        case SDL_APP_WILLENTERBACKGROUND: return SuspendEvent{true};
        case SDL_APP_DIDENTERFOREGROUND: return SuspendEvent{false};
        case SDL_QUIT: return QuitEvent{};
        default: return std::nullopt;
    }
}

}  // namespace engine
