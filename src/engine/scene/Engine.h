#pragma once

#include <filesystem>
#include <functional>
#include <optional>

#include "engine/base/Event.h"
#include "engine/platform/Window.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/System.h"

namespace engine {

struct Clock;
class World;

struct EngineSettings {
    std::optional<WindowSettings> window;  ///< Without one, frames run all the same.
    Vec2i screenSize{1280, 720};           ///< Pixels of the imagined screen when there is no window.
    bool manualClock = false;              ///< Time passes only as frames are stepped, and runs repeat exactly.
    uint64_t seed = 0;
    std::filesystem::path dataFolder;  ///< Empty for the player's own folders.
    std::string version;               ///< Of the application.
};

/// Holds everything that lives from start-up to quitting, and runs frames. There is at most one at a time.
class Engine : public Object {
public:
    explicit Engine(EngineSettings settings);
    ~Engine() override;

    static Engine& Current();
    static bool Exists();

    /// Runs frames at the target frame rate until asked to quit, or until `maxFrames` have run.
    void Run(std::optional<int> maxFrames = std::nullopt);
    /// Runs one frame. On the manual clock it lasts as long as the target frame rate says.
    void Step();
    /// Runs one frame of this length on the manual clock.
    void Step(double seconds);
    /// Lets real time pass on the manual clock without a frame, as slow code would.
    void Stall(double seconds);
    bool IsInFrame() const { return _inFrame; }

    void RequestQuit() { _quitRequested = true; }
    bool IsQuitRequested() const { return _quitRequested; }
    /// Asked when the window is closed: true when it takes the matter over, say to ask the player first. Without
    /// one, or when it answers false, a close quits. A signal always quits.
    void SetCloseGuard(std::function<bool()> guard) { _closeGuard = std::move(guard); }

    /// Null in a windowless run.
    Window* GetWindow() const { return _window.get(); }
    Vec2i ScreenSize() const { return _screenSize; }
    const std::string& Version() const { return _version; }
    /// Whether the main camera's picture is drawn each frame. It starts out true only with a window.
    bool DrawsMainCamera() const { return _drawsMainCamera; }
    void SetDrawsMainCamera(bool draws) { _drawsMainCamera = draws; }

    /// Has the event delivered with the next frame's, as if the window had reported it.
    void PostEvent(const WindowEvent& event) { _posted.push_back(event); }

    /// Raised for each event before the frame's first phase.
    Event<const WindowEvent&> OnWindowEvent;
    /// Raised at the end, while everything is still there.
    Event<> OnQuitting;

    FrameLoop& Loop() { return _loop; }
    Clock& GetClock() { return *_clock; }

private:
    friend void detail::CreateSystem(System**, System* (*)());

    void RunFrame();
    void Deliver(const WindowEvent& event);

    std::unique_ptr<Window> _window;
    std::unique_ptr<Clock> _clock;
    std::unique_ptr<World> _world;
    FrameLoop _loop;
    std::vector<System**> _systems;
    std::vector<WindowEvent> _posted;
    std::string _version;
    Vec2i _screenSize;
    bool _drawsMainCamera = false;
    bool _inFrame = false;
    bool _quitRequested = false;
    std::function<bool()> _closeGuard;
};

}  // namespace engine
