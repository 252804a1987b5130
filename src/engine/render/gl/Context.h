#pragma once

#include <cstdint>
#include <functional>

#include "engine/render/gl/DeviceCopy.h"

namespace engine::gl {

/// Makes a GL context ready for drawing: the window's if one is open, otherwise one of its own without any surface,
/// which ends with it.
class Context {
public:
    /// Throws std::runtime_error, with the cause, if there is no OpenGL ES 3.0 to be had.
    Context();
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    /// Names the context in which GL calls land now; zero if there is none.
    static uint64_t Current();

    /// The threads that can take the drawing thread's context for a while, each with a heap of its own.
    enum class Apart { First, Second };

    /// Runs the work on the given thread with the current context made current there without a surface, and waits for
    /// it, so that what the driver allocates meanwhile lies in that thread's heap; the context then comes back to the
    /// calling thread with the window's surface, if it had it. The work must not draw. False, with nothing run, where
    /// the calling thread has no EGL context or the driver cannot make one current without a surface.
    static bool RunApart(Apart thread, const std::function<void()>& work);

private:
    bool _windowed;
    void* _surfaceless = nullptr;  ///< The context without a window, when it is this one's.
};

/// The base of everything that owns GL objects. They go with their context, if that goes first.
struct Resource : DeviceCopy::State {
    Resource() { context = Context::Current(); }
    Resource(const Resource&) = delete;
    Resource& operator=(const Resource&) = delete;

    bool IsLive() const { return context == Context::Current(); }
};

/// The resource behind an asset in the current context, made anew if there is none.
template <class T>
T& ResourceOf(DeviceCopy& copy) {
    if (!copy.state || copy.state->context != Context::Current()) copy.state = std::make_unique<T>();
    return static_cast<T&>(*copy.state);
}

}  // namespace engine::gl
