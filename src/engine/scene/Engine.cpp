#include "engine/scene/Engine.h"

#include <thread>

#include "engine/base/Ordinal.h"
#include "engine/base/Random.h"
#include "engine/jobs/Jobs.h"
#include "engine/platform/Memory.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/QuitSignal.h"
#include "engine/scene/frame/Clock.h"
#include "engine/scene/loading/SceneLoader.h"
#include "engine/scene/objects/World.h"
#include "engine/scene/routines/RoutineScheduler.h"
#include "engine/scene/tweens/TweenPlayer.h"

namespace engine {
namespace {

Engine* current = nullptr;

}  // namespace

Engine::Engine(EngineSettings settings) : _version(std::move(settings.version)), _screenSize(settings.screenSize) {
    if (current) throw std::logic_error("There is an engine already");
    if (settings.window) {
        _window = std::make_unique<Window>(*settings.window);
        _screenSize = _window->Size();
        _drawsMainCamera = true;
    }
    current = this;
    Memory::UseLargePages();
    StartOrdinals();
    Paths::SetDataFolder(settings.dataFolder);
    Random::Seed(settings.seed);
    Jobs::SetDeterministic(settings.manualClock);
    _clock = std::make_unique<Clock>(settings.manualClock);
    _world = std::make_unique<World>();

    // Made first, so that they are still there while the other systems shut down.
    GetSystem<RoutineScheduler>();
    GetSystem<TweenPlayer>();

    // The empty tag sorts before all others.
    FrameLoop::Insert(Phase::FixedUpdate, "", this, [this] { _world->Updater().FixedUpdate(); });
    FrameLoop::Insert(Phase::LateUpdate, "", this, [this] { _world->Updater().LateUpdate(); });
    FrameLoop::Insert(Phase::Update, "", this, [this] {
        _world->Updater().Update();
        _world->ProjectServices().Tick();
        _world->SceneServices().Tick();
    });
}

Engine::~Engine() {
    OnQuitting();
    _world->UnloadEverything();
    Jobs::CompleteAll();
    // Assets may hold resources of a system, and a system may hold assets.
    Assets::Reset();
    while (!_systems.empty()) {
        System** slot = _systems.back();
        _systems.pop_back();
        (*slot)->StopAllRoutines();
        delete *slot;
        *slot = nullptr;
    }
    Assets::Reset();
    Preferences::Close();
    current = nullptr;
}

Engine& Engine::Current() {
    if (!current) throw std::logic_error("There is no engine");
    return *current;
}

bool Engine::Exists() { return current != nullptr; }

void Engine::Run(std::optional<int> maxFrames) {
    QuitSignal::Install();
    double due = _clock->Real();
    for (int frame = 0; frame != maxFrames && !_quitRequested && !QuitSignal::IsRaised(); ++frame) {
        Step();
        // A late frame is not made up for by hurrying the next ones.
        due = Max(due + 1.0 / _clock->targetFrameRate, _clock->Real());
        if (!_clock->manual) std::this_thread::sleep_for(std::chrono::duration<double>(due - _clock->Real()));
    }
}

void Engine::Step() { Step(1.0 / _clock->targetFrameRate); }

void Engine::Step(double seconds) {
    if (_inFrame) throw std::logic_error("A frame cannot be run from inside a frame");
    Stall(seconds);
    _inFrame = true;
    RunFrame();
    _inFrame = false;

    // A scene that cannot be built leaves nothing to play, so that error is left to whoever runs the frames.
    if (auto* loader = FindSystem<SceneLoader>()) loader->ApplyPendingChange();
    Jobs::AdvanceFrame();
}

void Engine::Stall(double seconds) { _clock->Wait(seconds); }

void Engine::RunFrame() {
    const auto run = [this](Phase first, Phase last) {
        for (int phase = int(first); phase <= int(last); ++phase) _loop.Run(Phase(phase));
    };

    _clock->BeginFrame();
    if (_window) {
        for (const WindowEvent& event : _window->PollEvents()) Deliver(event);
    }
    // Those posted while these are delivered wait for the next frame. The list keeps its room, so that input posted
    // every frame costs no memory once it has enough; each event is copied out, as a post may move the list.
    const size_t posted = _posted.size();
    for (size_t i = 0; i < posted; ++i) Deliver(WindowEvent(_posted[i]));
    _posted.erase(_posted.begin(), _posted.begin() + static_cast<ptrdiff_t>(posted));

    run(Phase::FrameStart, Phase::Input);
    while (_clock->NextFixedStep()) run(Phase::FixedUpdate, Phase::FixedRoutines);
    run(Phase::Update, Phase::Cleanup);

    _world->DestroyDoomed();
}

void Engine::Deliver(const WindowEvent& event) {
    if (const auto* resize = std::get_if<ResizeEvent>(&event)) _screenSize = resize->size;
    if (std::holds_alternative<QuitEvent>(event) && !(_closeGuard && _closeGuard())) RequestQuit();
    OnWindowEvent(event);
}

void detail::CreateSystem(System** slot, System* (*create)()) {
    Engine& engine = Engine::Current();
    *slot = create();
    engine._systems.push_back(slot);
}

}  // namespace engine
