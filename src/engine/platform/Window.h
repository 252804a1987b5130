#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/platform/WindowEvent.h"

namespace engine {

struct WindowSettings {
    std::string title;
    Vec2i size{1280, 720};    ///< Pixels, while it is not full screen.
    bool fullScreen = false;  ///< Covers the desktop at the desktop's own resolution.
    bool vsync = true;        ///< Presenting waits for the display, where the driver allows it.
};

/// The game's one window, with an OpenGL ES 3.0 context (24-bit depth, 8-bit stencil) that is current on the thread
/// that opened it. Main thread only.
class Window {
public:
    /// Throws std::runtime_error, with the reason, when there is no display or no such context.
    explicit Window(const WindowSettings& settings);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// The open window, or null in a windowless run.
    static Window* Current();

    /// Gathers what has happened since the last call. Whoever runs the frame calls it, once.
    std::span<const WindowEvent> PollEvents();
    /// What the last PollEvents gathered.
    std::span<const WindowEvent> Events() const { return _events; }

    /// Shows what has been drawn to the default framebuffer.
    void Present();

    /// Of the default framebuffer, in pixels.
    Vec2i Size() const;
    /// Dots per inch of the display that it is on; 96 when that is unknown.
    float Dpi() const;
    bool HasFocus() const;
    bool HasTouchScreen() const;

    bool IsFullScreen() const;
    void SetFullScreen(bool fullScreen);

    /// A captured cursor is hidden and reports movement without end, for looking around.
    bool IsCursorCaptured() const { return _cursorCaptured; }
    void SetCursorCaptured(bool captured);

    void SetVsync(bool vsync);
    void SetTitle(const std::string& title);

private:
    struct Native;

    std::unique_ptr<Native> _native;
    std::vector<WindowEvent> _events;
    bool _cursorCaptured = false;
};

}  // namespace engine
