/*
 * Opens the game's SDL window with its OpenGL ES context, and gathers SDL's events for each frame.
 * Native owns the SDL handles, so a constructor that fails midway still releases what it had
 * obtained. A global pointer keeps the window single and is set last, so that others find only a
 * finished one.
 */
#include "engine/platform/Window.h"

#include <stdexcept>

#include <SDL.h>

#include "engine/base/Log.h"
#include "engine/platform/QuitSignal.h"
#include "engine/platform/SdlEvents.h"

namespace engine {
namespace {

constexpr Vec2i SmallestSize{320, 180};

Window* current = nullptr;

[[noreturn]] void Fail(std::string_view what) { throw std::runtime_error(fmt::format("{}: {}", what, SDL_GetError())); }

void SetHints() {
    // SDL would otherwise put its own handlers on SIGINT and SIGTERM, which QuitSignal looks after
    // here.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Without these two, SDL also reports touches as mouse events and the reverse, and one tap
    // would arrive twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Windowless runs use EGL, so a window does too: one driver path serves both.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
}

// Has to run before the window is created, because SDL picks the window's pixel format from these
// attributes.
void RequestContextFormat() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE, SDL_GL_STENCIL_SIZE}) {
        SDL_GL_SetAttribute(channel, 8);
    }
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

/// With no display SDL falls back on a driver that shows nothing, and the game would run unseen for ever.
bool FellBackOnInvisibleDriver() {
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    // A driver named through the hint, or the environment variable of that name, was asked for, so
    // it does not count as falling back.
    return (driver == "offscreen" || driver == "dummy") && !SDL_GetHint(SDL_HINT_VIDEODRIVER);
}

}  // namespace

// Cleans up in the reverse order of creation, the context before its window. Either may be null
// when the constructor stopped early.
struct Window::Native {
    ~Native() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    WindowExtent Extent() const {
        WindowExtent extent;
        SDL_GetWindowSize(window, &extent.points.x, &extent.points.y);
        SDL_GL_GetDrawableSize(window, &extent.pixels.x, &extent.pixels.y);
        return extent;
    }

    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // The state last reported to the game, against which PollEvents compares the next one.
    bool suspended = false;
};

Window::Window(const WindowSettings& settings) {
    if (current) throw std::logic_error("A window is already open");
    SetHints();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("Cannot reach a display");
    // Made only once the subsystem has started, because its destructor shuts that down again. From
    // here on a throw cleans up through this member, although ~Window does not run.
    _native = std::make_unique<Native>();
    if (FellBackOnInvisibleDriver()) throw std::runtime_error("Cannot reach a display");

    RequestContextFormat();
    // With high DPI allowed, the drawable can have more pixels than the window has points, which
    // is why Extent asks for both.
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                         (settings.fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    _native->window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       settings.size.x, settings.size.y, flags);
    if (!_native->window) Fail("Cannot open a window");
    _native->context = SDL_GL_CreateContext(_native->window);
    if (!_native->context) Fail("Cannot get an OpenGL ES 3.0 context");

    SDL_SetWindowMinimumSize(_native->window, SmallestSize.x, SmallestSize.y);
    // Nothing is typed in this game, and an input method would swallow the movement keys.
    SDL_StopTextInput();
    // Needs the context created above, as the swap interval belongs to the context that is
    // current.
    SetVsync(settings.vsync);
    current = this;
}

Window::~Window() { current = nullptr; }

Window* Window::Current() { return current; }

// The span looks into _events, so it holds only until the next call, which clears them.
std::span<const WindowEvent> Window::PollEvents() {
    _events.clear();
    for (SDL_Event native; SDL_PollEvent(&native);) {
        // The extent is read now and not when the event occurred, so after several resizes in one
        // frame each event carries the latest size.
        const std::optional<WindowEvent> event = TranslateEvent(native, _native->Extent());
        if (!event) continue;
        // Leaving the maximised state also counts as being restored.
        const auto* suspend = std::get_if<SuspendEvent>(&*event);
        // Stores the new state and skips the event if it was already so. Minimising, then
        // maximising, then restoring gives true, then false, then nothing.
        if (suspend && std::exchange(_native->suspended, suspend->suspended) == suspend->suspended) continue;
        _events.push_back(*event);
    }
    // The signal stays raised, so every poll from then on ends with a QuitEvent.
    if (QuitSignal::IsRaised()) _events.emplace_back(QuitEvent{});
    return _events;
}

void Window::Present() { SDL_GL_SwapWindow(_native->window); }

Vec2i Window::Size() const { return _native->Extent().pixels; }

float Window::Dpi() const {
    float dpi = 0;
    // Leaves dpi at 0 when SDL does not know, and the next line then falls back on 96.
    SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(_native->window), &dpi, nullptr, nullptr);
    return dpi > 0 ? dpi : 96;
}

bool Window::HasFocus() const { return SDL_GetWindowFlags(_native->window) & SDL_WINDOW_INPUT_FOCUS; }

bool Window::HasTouchScreen() const {
    for (int i = 0; i < SDL_GetNumTouchDevices(); ++i) {
        // Only a direct device is a screen that one touches; touchpads report as indirect.
        if (SDL_GetTouchDeviceType(SDL_GetTouchDevice(i)) == SDL_TOUCH_DEVICE_DIRECT) return true;
    }
    return false;
}

// SDL's desktop full-screen flag includes this bit, so the test covers the mode that SetFullScreen
// uses.
bool Window::IsFullScreen() const { return SDL_GetWindowFlags(_native->window) & SDL_WINDOW_FULLSCREEN; }

void Window::SetFullScreen(bool fullScreen) {
    if (SDL_SetWindowFullscreen(_native->window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning("Cannot change the screen mode: {}", SDL_GetError());
    }
}

void Window::SetCursorCaptured(bool captured) {
    // Asking again for the same state does nothing, so it can be asked for every frame.
    if (std::exchange(_cursorCaptured, captured) == captured) return;
    if (SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE) != 0) {
        Log::Warning("Cannot capture the cursor: {}", SDL_GetError());
    }
}

void Window::SetVsync(bool vsync) { SDL_GL_SetSwapInterval(vsync ? 1 : 0); }

void Window::SetTitle(const std::string& title) { SDL_SetWindowTitle(_native->window, title.c_str()); }

}  // namespace engine
