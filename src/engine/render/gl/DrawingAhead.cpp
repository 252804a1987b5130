#include "engine/render/gl/DrawingAhead.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include <epoxy/egl.h>
#include <epoxy/gl.h>
#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include "engine/base/Log.h"
#include "engine/render/gl/Device.h"
#include "engine/render/gl/DeviceMesh.h"
#include "engine/render/gl/DeviceTexture.h"
#include "engine/render/gl/Framebuffer.h"
#include "engine/render/gl/Program.h"
#include "engine/render/gl/StateCache.h"

namespace engine::gl::DrawingAhead {
namespace {

/// How much lower than the rest of the game the threads run.
constexpr int Humbler = 10;
/// How long a draw waits for a thread that is building its way before it builds the way itself: about what building
/// a toon's way takes the drawing thread, so that a draw never takes more than twice what the better of the two
/// would have. On a machine with more work than cores the threads, lowered, may take many times as long as the
/// drawing thread, which would otherwise spend that waiting on them.
constexpr auto LongestWait = std::chrono::milliseconds(100);

/// A side of the tiny textures and targets: what matters of a side is whether it is a power of two.
int SideOf(bool powerOfTwo) { return powerOfTwo ? 2 : 3; }

/// Makes the GL objects for the ways, one at a time, in the context that is current on its thread, and deletes them
/// all with it.
class Builder {
public:
    /// Whether the screen is the framebuffer of the context's own surface, made like the window's.
    Builder(bool windowed, bool ownsScreen) : _windowed(windowed), _ownsScreen(ownsScreen) { SetDrawingDefaults(); }

    ~Builder() {
        glBindVertexArray(0);
        glDeleteVertexArrays(static_cast<GLsizei>(_arrays.size()), _arrays.data());
        glDeleteBuffers(static_cast<GLsizei>(_buffers.size()), _buffers.data());
        glDeleteRenderbuffers(static_cast<GLsizei>(_renderbuffers.size()), _renderbuffers.data());
        glDeleteFramebuffers(static_cast<GLsizei>(_framebuffers.size()), _framebuffers.data());
        for (const auto& [texture, name] : _textures) glDeleteTextures(1, &name);
        glDeleteTextures(static_cast<GLsizei>(_targetTextures.size()), _targetTextures.data());
        for (const auto& [text, program] : _programs) glDeleteProgram(program);
    }

    Builder(const Builder&) = delete;
    Builder& operator=(const Builder&) = delete;

    /// False where it cannot draw in that way here.
    bool Build(const Way& way) {
        const WayOfDrawing& drawn = way.way;
        if (drawn.target.screen && _windowed && !_ownsScreen) return false;
        const GLuint program = ProgramOf(way.text);
        if (program == 0) return false;
        BindTarget(drawn.target);
        glUseProgram(program);
        for (size_t unit = 0; unit < drawn.textures.size(); ++unit) {
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
            glBindTexture(TargetOf(drawn.textures[unit].kind), TextureOf(drawn.textures[unit]));
        }
        GLuint array = 0;
        glGenVertexArrays(1, &array);
        _arrays.push_back(array);
        glBindVertexArray(array);
        MakeBuffer(GL_ELEMENT_ARRAY_BUFFER, 3 * (drawn.wideIndices ? 4 : 2));
        PointStreams(drawn.vertices);
        if (!drawn.deformed.empty()) PointStreams(drawn.deformed);
        if (drawn.instanced) {
            MakeBuffer(GL_ARRAY_BUFFER, sizeof(DrawInstance));
            PointInstanceAttributes();
        }
        _state.Apply(drawn.state);
        glViewport(0, 0, 2, 2);
        // Three times the first vertex, which covers no pixel: the code is built all the same.
        glDrawElementsInstanced(GL_TRIANGLES, 3, drawn.wideIndices ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT, nullptr, 1);
        return true;
    }

private:
    GLuint ProgramOf(const std::string& text) {
        const auto found = std::ranges::find(_programs, &text, [](const auto& entry) { return entry.first; });
        if (found != _programs.end()) return found->second;
        bool compiledNow = false;
        const GLuint program = LinkHere(text, compiledNow);
        foundInCache = foundInCache || !compiledNow;
        if (program != 0) {
            glUseProgram(program);
            PointSamplersAtUnits(program);
        }
        _programs.emplace_back(&text, program);
        return program;
    }

    GLuint TextureOf(const SampledTexture& texture) {
        const auto found = std::ranges::find(_textures, texture, [](const auto& entry) { return entry.first; });
        if (found != _textures.end()) return found->second;
        const bool cube = texture.kind == TextureKind::Cube;
        const Vec3i size(SideOf(texture.wideIsPowerOfTwo),
                         SideOf(cube ? texture.wideIsPowerOfTwo : texture.highIsPowerOfTwo), 1);
        GLuint name = 0;
        glGenTextures(1, &name);
        glBindTexture(TargetOf(texture.kind), name);
        MakeStorage(texture.kind, texture.format, size, texture.smallerCopies ? 2 : 1);
        ApplySampling(TargetOf(texture.kind), {texture.filter, texture.wrap, texture.mipmaps});
        _textures.emplace_back(texture, name);
        return name;
    }

    void BindTarget(const DrawTarget& target) {
        if (target.screen && _windowed) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            return;
        }
        const auto found = std::ranges::find(_targets, target, [](const auto& entry) { return entry.first; });
        if (found != _targets.end()) {
            glBindFramebuffer(GL_FRAMEBUFFER, found->second);
            return;
        }
        GLuint framebuffer = 0;
        glGenFramebuffers(1, &framebuffer);
        _framebuffers.push_back(framebuffer);
        _targets.emplace_back(target, framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        const Vec3i shape(2, 2, target.samples);
        if (target.samples > 1) {
            AttachRenderbuffer(MakeRenderbuffer(), GL_COLOR_ATTACHMENT0, GL_RGBA8, shape);
        } else {
            GLuint color = 0;
            glGenTextures(1, &color);
            _targetTextures.push_back(color);
            glBindTexture(GL_TEXTURE_2D, color);
            MakeStorage(TextureKind::Flat, target.format, shape, 1);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
        }
        if (target.depth || target.samples > 1) {
            AttachRenderbuffer(MakeRenderbuffer(), GL_DEPTH_STENCIL_ATTACHMENT, GL_DEPTH24_STENCIL8, shape);
        }
    }

    GLuint MakeRenderbuffer() {
        GLuint buffer = 0;
        glGenRenderbuffers(1, &buffer);
        _renderbuffers.push_back(buffer);
        return buffer;
    }

    /// Bound to `target`, with that many bytes of zeros.
    GLuint MakeBuffer(GLenum target, size_t bytes) {
        GLuint buffer = 0;
        glGenBuffers(1, &buffer);
        _buffers.push_back(buffer);
        glBindBuffer(target, buffer);
        const std::vector<std::byte> zeros(bytes);
        glBufferData(target, static_cast<GLsizeiptr>(bytes), zeros.data(), GL_STATIC_DRAW);
        return buffer;
    }

    void PointStreams(std::span<const StreamAttribute> attributes) {
        VertexLayout layout;
        for (const StreamAttribute& attribute : attributes) {
            layout.Add({attribute.attribute, attribute.format, attribute.dimension, attribute.stream});
        }
        std::array<unsigned, MaxVertexStreams> streams{};
        for (int stream = 0; stream < MaxVertexStreams; ++stream) {
            if (layout.Stride(stream) > 0) streams[stream] = MakeBuffer(GL_ARRAY_BUFFER, 3 * layout.Stride(stream));
        }
        PointAttributes(layout, streams);
    }

public:
    /// Whether the driver's cache held a program's text, as it does once a launch has drawn the club.
    bool foundInCache = false;

private:
    bool _windowed;
    bool _ownsScreen;
    StateCache _state;
    std::vector<std::pair<const std::string*, GLuint>> _programs;
    std::vector<std::pair<SampledTexture, GLuint>> _textures;
    std::vector<std::pair<DrawTarget, GLuint>> _targets;
    std::vector<GLuint> _arrays, _buffers, _renderbuffers, _framebuffers, _targetTextures;
};

/// A way that the drawing thread took over is still being built by its thread, which nobody waits for any longer.
enum class Progress { Waiting, Building, TakenOver, Done };

/// What the threads share with the drawing thread.
struct Work {
    std::vector<Way> ways;
    std::vector<Progress> progress;
    std::mutex mutex;
    std::condition_variable changed;
    size_t next = 0;
    size_t left = 0;
    int running = 0;
    int threadCount = 0;
    int built = 0;
    bool stopping = false;
    std::atomic<bool> finished = false;
    std::chrono::steady_clock::time_point began;
    std::vector<std::thread> threads;

    EGLDisplay display = EGL_NO_DISPLAY;
    EGLConfig config = EGL_NO_CONFIG_KHR;
    bool windowed = false;

    /// For a game that ends before it draws.
    ~Work() {
        {
            const std::scoped_lock lock(mutex);
            stopping = true;
        }
        for (std::thread& thread : threads) thread.join();
    }

    /// The next way that nobody has begun, now being built.
    std::optional<size_t> Take() {
        const std::scoped_lock lock(mutex);
        while (next < ways.size() && progress[next] != Progress::Waiting) ++next;
        if (stopping || next == ways.size()) return std::nullopt;
        progress[next] = Progress::Building;
        return next++;
    }

    void StopBeginning() {
        const std::scoped_lock lock(mutex);
        stopping = true;
    }

    /// Under the lock.
    void Finish(size_t way) {
        progress[way] = Progress::Done;
        if (--left == 0) finished = true;
        changed.notify_all();
    }

    void Built(size_t way, bool drawn) {
        const std::scoped_lock lock(mutex);
        built += drawn;
        Finish(way);
    }

    /// The last thread to end leaves whatever is still waiting to the drawing thread.
    void Ended() {
        const std::scoped_lock lock(mutex);
        if (--running > 0) return;
        for (size_t way = 0; way < ways.size(); ++way) {
            if (progress[way] == Progress::Waiting) Finish(way);
        }
        Log::Info("Built {} of {} ways of drawing ahead on {} threads in {:.2f} s", built, ways.size(), threadCount,
                  std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
    }

    bool BuildInAContextOfItsOwn(const Way& way, bool first) {
        const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
        const EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, attributes);
        if (context == EGL_NO_CONTEXT) return false;
        EGLSurface surface = EGL_NO_SURFACE;
        if (windowed && config != EGL_NO_CONFIG_KHR) {
            const EGLint size[] = {EGL_WIDTH, 2, EGL_HEIGHT, 2, EGL_NONE};
            surface = eglCreatePbufferSurface(display, config, size);
        }
        bool drawn = false;
        if (eglMakeCurrent(display, surface, surface, context)) {
            Builder builder(windowed, surface != EGL_NO_SURFACE);
            drawn = builder.Build(way);
            glFinish();
            // The first way is begun before anything else is drawn, so its program in the driver's cache means that
            // an earlier launch has drawn in these ways, and the driver keeps their code with their programs: building
            // the rest again would find it too, and only hold memory and cores while the club loads.
            if (first && builder.foundInCache) StopBeginning();
        }
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (surface != EGL_NO_SURFACE) eglDestroySurface(display, surface);
        eglDestroyContext(display, context);
        return drawn;
    }

    void Run(int index) {
        const std::string name = fmt::format("Drawing ahead {}", index);
        pthread_setname_np(pthread_self(), name.substr(0, 15).c_str());
        // On a machine with more work than cores the load's own threads come first: the ways that are not built by
        // the time they are drawn are built by the drawing thread, as they would be without these.
        setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), Humbler);
        // Each way in a context of its own, which is gone as soon as it is built: a software renderer's context keeps
        // what its code generator made for every way that it has built, tens of megabytes for a few dozen, and those
        // would come on top of what the load itself holds at its height.
        while (const std::optional<size_t> way = Take()) {
            bool drawn = false;
            try {
                drawn = BuildInAContextOfItsOwn(ways[*way], *way == 0);
            } catch (const std::exception& error) {
                Log::Warning("Drawing ahead in the way of {}: {}", ways[*way].way.shader, error.what());
            }
            Built(*way, drawn);
        }
        eglReleaseThread();
        Ended();
    }
};

std::unique_ptr<Work> work;

}  // namespace

void Start(std::vector<Way> ways, int threads) {
    Stop();
    const EGLContext model = eglGetCurrentContext();
    if (ways.empty() || threads < 1 || model == EGL_NO_CONTEXT) return;
    auto started = std::make_unique<Work>();
    started->display = eglGetCurrentDisplay();
    started->windowed = eglGetCurrentSurface(EGL_DRAW) != EGL_NO_SURFACE;
    EGLint id = 0;
    eglQueryContext(started->display, model, EGL_CONFIG_ID, &id);
    EGLint found = 0;
    const EGLint wanted[] = {EGL_CONFIG_ID, id, EGL_NONE};
    if (id <= 0 || !eglChooseConfig(started->display, wanted, &started->config, 1, &found) || found == 0) {
        started->config = EGL_NO_CONFIG_KHR;
    }
    started->ways = std::move(ways);
    started->progress.assign(started->ways.size(), Progress::Waiting);
    started->left = started->ways.size();
    started->running = Min(threads, static_cast<int>(started->ways.size()));
    started->threadCount = started->running;
    started->began = std::chrono::steady_clock::now();
    work = std::move(started);
    for (int index = 0; index < work->running; ++index) work->threads.emplace_back(&Work::Run, work.get(), index);
}

bool IsBuilding() { return work && !work->finished.load(std::memory_order_acquire); }

void Before(const WayOfDrawing& way) {
    if (!IsBuilding()) return;
    std::unique_lock lock(work->mutex);
    for (size_t index = 0; index < work->ways.size(); ++index) {
        if (work->ways[index].way != way) continue;
        if (work->progress[index] == Progress::Waiting) work->Finish(index);
        if (work->progress[index] != Progress::Building) return;
        if (!work->changed.wait_for(lock, LongestWait, [&] { return work->progress[index] == Progress::Done; })) {
            work->progress[index] = Progress::TakenOver;
        }
        return;
    }
}

void Stop() { work.reset(); }

}  // namespace engine::gl::DrawingAhead
