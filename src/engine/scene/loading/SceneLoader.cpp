#include "engine/scene/loading/SceneLoader.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/platform/Memory.h"
#include "engine/scene/Engine.h"
#include "engine/scene/frame/Clock.h"
#include "engine/scene/loading/ObjectBuilder.h"
#include "engine/scene/objects/World.h"

namespace engine {
namespace {

/// The room that the heap makes on large pages for a scene that is built in one go, with plenty to spare: the club
/// writes some 150 MB as it loads.
constexpr size_t RoomToBuildIn = size_t{512} << 20;
/// The frames after a scene's load that are still run in its room: the club's first four write some 30 MB more, which
/// would otherwise lie on small pages.
constexpr int FramesInRoom = 10;

}  // namespace

void SceneLoader::Start(std::string_view firstScene) {
    _activeName = firstScene;
    LoadProject();
    LoadNow(firstScene);
}

void SceneLoader::LoadProject() {
    const Memory::HeapRoom room(RoomToBuildIn);
    Populate(*Assets::Load<Prefab>("scenes/project"), true);
}

void SceneLoader::LoadNow(std::string_view name) {
    if (Engine::Current().IsInFrame()) throw std::logic_error("A scene cannot be replaced in the middle of a frame");
    Replace(std::string(name));
}

std::shared_ptr<const SceneLoad> SceneLoader::Request(std::string_view name, int framesToWait) {
    // Whoever waits for the request that this one replaces sees this one through.
    _pending = Pending{std::string(name), framesToWait, _pending ? _pending->load : std::make_shared<SceneLoad>()};
    return _pending->load;
}

void SceneLoader::ApplyPendingChange() {
    CloseRoomAfterFirstFrames();
    if (!_pending) return;
    if (_pending->framesLeft > 0) {
        _pending->load->progress =
            Lerp(_pending->load->progress, 0.9f, 1.0f / static_cast<float>(_pending->framesLeft--));
        return;
    }

    const Pending pending = *std::exchange(_pending, std::nullopt);
    *pending.load = {.progress = 1, .done = true};
    Replace(pending.name);
}

void SceneLoader::Replace(std::string name) {
    // The scene's own file is read while the old scene stands, so that one that is not there leaves it as it is; the
    // prefab is made from it and from what it names only once the old scene is gone, so that the two are never held
    // at once, as when the club is opened anew over itself. It is let go once it is built.
    const std::string address = "scenes/" + name;
    Assets::Document(address);
    World::Current().UnloadScene();
    Random::ForgetDrawers();
    // Nor do their memories lie side by side: what the old scene held goes back to the system before the new one is
    // built, which would otherwise take some of the old one's free pages and as many new ones again. A scene replaced
    // within the first frames of the last is built in the room that is still there.
    if (!_room) {
        Memory::GiveBackFreed();
        _room.emplace(RoomToBuildIn);
    }
    const Asset<Prefab> scene = Assets::LoadOnce<Prefab>(address);

    Clock& clock = Engine::Current().GetClock();
    clock.sceneLoadedAt = clock.game;
    _activeName = std::move(name);
    Populate(*scene, false);
    _roomFramesLeft = FramesInRoom;
    Log::Info("Loaded {}", _activeName);
    OnLoaded();
}

void SceneLoader::CloseRoomAfterFirstFrames() {
    if (!_room || --_roomFramesLeft > 0) return;
    _room.reset();
    // The files that the scene was made of are kept in their own form by what was made of them.
    Assets::ForgetDocuments();
    // What the old scene held, and what the new one needed only while it was being built and first run, is free now.
    Memory::GiveBackFreed();
}

void SceneLoader::Populate(const Prefab& scene, bool persistent) {
    const Data components = scene.Description()["components"];
    if (!components.IsNull()) components.Fail("a scene has only children");

    SceneObject& holder = ObjectBuilder::Build(scene, nullptr);
    const std::vector<SceneObject*> roots(holder.Children().begin(), holder.Children().end());
    for (SceneObject* root : roots) {
        root->SetParent(nullptr, Keep::LocalPose);
        if (persistent) root->KeepAcrossScenes();
    }
    World::Current().Discard(holder);
    World::Current().Awaken(roots);
}

}  // namespace engine
