#include "engine/render/gl/Context.h"

#include <array>
#include <cstdlib>
#include <stdexcept>

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include "engine/base/ThreadApart.h"
#include "engine/platform/Window.h"

namespace engine::gl {
namespace {

uint64_t current = 0;
/// The context without a window that is current on the drawing thread, if there is one.
EGLContext currentSurfaceless = EGL_NO_CONTEXT;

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

/// A thread that takes the drawing thread's context for a piece of work at a time, while that thread waits.
class Borrower {
public:
    void Run(EGLContext context, const std::function<void()>& work) {
        const EGLDisplay display = SurfacelessDisplay();
        // A context is current on one thread at a time.
        if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT)) FailCall("eglMakeCurrent");
        std::exception_ptr failure;
        try {
            _thread.Run([&] {
                if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
                    throw std::runtime_error("the context could not be lent");
                }
                try {
                    work();
                } catch (...) {
                    failure = std::current_exception();
                }
                eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            });
        } catch (...) {
            failure = std::current_exception();
        }
        if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) FailCall("eglMakeCurrent");
        if (failure) std::rethrow_exception(failure);
    }

private:
    ThreadApart _thread{[] { eglReleaseThread(); }};
};

}  // namespace

Context::Context() : _windowed(Window::Current() != nullptr) {
    if (!_windowed) currentSurfaceless = _surfaceless = EnterSurfaceless();
    if (const int version = epoxy_gl_version(); version < 30) {
        Fail(fmt::format("the driver offers version {}.{}", version / 10, version % 10));
    }
    current = NextVersion();
}

Context::~Context() {
    current = 0;
    if (_surfaceless == currentSurfaceless) currentSurfaceless = EGL_NO_CONTEXT;
    if (_surfaceless) {
        eglMakeCurrent(SurfacelessDisplay(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(SurfacelessDisplay(), _surfaceless);
    }
}

uint64_t Context::Current() { return current; }

bool Context::RunApart(Apart thread, const std::function<void()>& work) {
    if (currentSurfaceless == EGL_NO_CONTEXT || current == 0) return false;
    static std::array<Borrower, 2> borrowers;
    borrowers[static_cast<size_t>(thread)].Run(currentSurfaceless, work);
    return true;
}

}  // namespace engine::gl
