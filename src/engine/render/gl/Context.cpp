#include "engine/render/gl/Context.h"

#include <cstdlib>
#include <stdexcept>

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include "engine/platform/Window.h"

namespace engine::gl {
namespace {

uint64_t current = 0;

[[noreturn]] void Fail(std::string_view cause) {
    throw std::runtime_error(fmt::format("OpenGL ES 3.0 is not available: {}", cause));
}

[[noreturn]] void FailCall(std::string_view call) { Fail(fmt::format("{} gave EGL error {:#x}", call, eglGetError())); }

struct Surfaceless {
    Surfaceless() {
        // Tools and tests run many at a time, and a software renderer would take every core for each of them.
        setenv("LP_NUM_THREADS", "2", 0);
        if (!epoxy_has_egl()) Fail("there is no EGL library");
        if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless")) {
            Fail("no EGL driver can draw without a window");
        }
        display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, nullptr, nullptr);
        if (!eglInitialize(display, nullptr, nullptr)) FailCall("eglInitialize");
        eglBindAPI(EGL_OPENGL_ES_API);
        const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
        context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
        if (context == EGL_NO_CONTEXT) FailCall("eglCreateContext");
        // Assets that live until the program ends must not call into a driver that has shut down.
        std::atexit([] { current = 0; });
    }

    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    uint64_t id = NextVersion();
};

uint64_t EnterSurfaceless() {
    static const Surfaceless surfaceless;
    if (!eglMakeCurrent(surfaceless.display, EGL_NO_SURFACE, EGL_NO_SURFACE, surfaceless.context)) {
        FailCall("eglMakeCurrent");
    }
    return surfaceless.id;
}

}  // namespace

Context::Context() : _windowed(Window::Current() != nullptr) {
    const uint64_t id = _windowed ? NextVersion() : EnterSurfaceless();
    if (const int version = epoxy_gl_version(); version < 30) {
        Fail(fmt::format("the driver offers version {}.{}", version / 10, version % 10));
    }
    current = id;
}

Context::~Context() {
    if (_windowed) current = 0;
}

uint64_t Context::Current() { return current; }

}  // namespace engine::gl
