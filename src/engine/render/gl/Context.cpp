#include "engine/render/gl/Context.h"

#include <array>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <utility>

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include "engine/base/ThreadApart.h"
#include "engine/platform/Window.h"

namespace engine::gl {
namespace {

uint64_t current = 0;

[[noreturn]] void Fail(std::string_view cause) {
    throw std::runtime_error(fmt::format("OpenGL ES 3.0 is not available: {}", cause));
}

[[noreturn]] void FailCall(std::string_view call) { Fail(fmt::format("{} gave EGL error {:#x}", call, eglGetError())); }

/// The display that draws without a window, set up once for the program.
EGLDisplay SurfacelessDisplay() {
    static const EGLDisplay display = [] {
        // Tools and tests run many at a time, and a software renderer would take every core for each of them.
        setenv("LP_NUM_THREADS", "2", 0);
        if (!epoxy_has_egl()) Fail("there is no EGL library");
        if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless")) {
            Fail("no EGL driver can draw without a window");
        }
        const EGLDisplay made = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, nullptr, nullptr);
        if (!eglInitialize(made, nullptr, nullptr)) FailCall("eglInitialize");
        eglBindAPI(EGL_OPENGL_ES_API);
        // Assets that live until the program ends must not call into a driver that has shut down.
        std::atexit([] { current = 0; });
        return made;
    }();
    return display;
}

/// A context of its own for each engine, ended with it: the driver lets go of everything that the engine drew with,
/// where a context kept for the next engine held on to some of its textures' storage, 10 MB at times, for launches on.
EGLContext EnterSurfaceless() {
    const EGLDisplay display = SurfacelessDisplay();
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
    const EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    if (context == EGL_NO_CONTEXT) FailCall("eglCreateContext");
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) FailCall("eglMakeCurrent");
    return context;
}

/// What is current on the drawing thread, to be lent to another and taken back just as it was: with the window's
/// surface, when it is the window's context.
struct Lent {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    EGLSurface draw = EGL_NO_SURFACE;
    EGLSurface read = EGL_NO_SURFACE;
};

/// The current EGL context, if there is one and the driver lets it be current on a thread without any surface.
std::optional<Lent> CurrentToLend() {
    Lent lent{eglGetCurrentDisplay(), eglGetCurrentContext(), eglGetCurrentSurface(EGL_DRAW),
              eglGetCurrentSurface(EGL_READ)};
    if (lent.context == EGL_NO_CONTEXT) return std::nullopt;
    // The game has one display, so it is asked once.
    static EGLDisplay asked = EGL_NO_DISPLAY;
    static bool withoutSurface = false;
    if (std::exchange(asked, lent.display) != lent.display) {
        withoutSurface = epoxy_has_egl_extension(lent.display, "EGL_KHR_surfaceless_context");
    }
    if (!withoutSurface) return std::nullopt;
    return lent;
}

/// A thread that takes the drawing thread's context for a piece of work at a time, while that thread waits.
class Borrower {
public:
    void Run(const Lent& lent, const std::function<void()>& work) {
        // A context is current on one thread at a time.
        if (!eglMakeCurrent(lent.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT)) FailCall("eglMakeCurrent");
        std::exception_ptr failure;
        try {
            _thread.Run([&] {
                // The work draws nothing, so it needs no surface, and the window's stays with the drawing thread.
                if (!eglMakeCurrent(lent.display, EGL_NO_SURFACE, EGL_NO_SURFACE, lent.context)) {
                    throw std::runtime_error("the context could not be lent");
                }
                try {
                    work();
                } catch (...) {
                    failure = std::current_exception();
                }
                eglMakeCurrent(lent.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            });
        } catch (...) {
            failure = std::current_exception();
        }
        if (!eglMakeCurrent(lent.display, lent.draw, lent.read, lent.context)) FailCall("eglMakeCurrent");
        if (failure) std::rethrow_exception(failure);
    }

private:
    ThreadApart _thread{[] { eglReleaseThread(); }};
};

}  // namespace

Context::Context() : _windowed(Window::Current() != nullptr) {
    if (!_windowed) _surfaceless = EnterSurfaceless();
    if (const int version = epoxy_gl_version(); version < 30) {
        Fail(fmt::format("the driver offers version {}.{}", version / 10, version % 10));
    }
    current = NextVersion();
}

Context::~Context() {
    current = 0;
    if (_surfaceless) {
        eglMakeCurrent(SurfacelessDisplay(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(SurfacelessDisplay(), _surfaceless);
    }
}

uint64_t Context::Current() { return current; }

bool Context::RunApart(Apart thread, const std::function<void()>& work) {
    if (current == 0) return false;
    const std::optional<Lent> lent = CurrentToLend();
    if (!lent) return false;
    static std::array<Borrower, 2> borrowers;
    borrowers[static_cast<size_t>(thread)].Run(*lent, work);
    return true;
}

}  // namespace engine::gl
