/*
 * Keeps no state of its own. Loading, the active name and the loaded event belong to
 * `SceneLoader`, which `GetSystem` makes on first use; the roots and both service containers come
 * from the current `World`. Only `NameAt`, which reads the configured list, and `Find`, which
 * searches the roots, do more than forward.
 */
#include "engine/scene/Scenes.h"

#include "engine/scene/loading/SceneLoader.h"
#include "engine/scene/objects/World.h"

namespace engine {

void Scenes::Start(std::string_view firstScene) { GetSystem<SceneLoader>().Start(firstScene); }

void Scenes::LoadProject() { GetSystem<SceneLoader>().LoadProject(); }

void Scenes::LoadNow(std::string_view name) { GetSystem<SceneLoader>().LoadNow(name); }

void Scenes::Load(std::string_view name) { GetSystem<SceneLoader>().Request(name, 0); }

std::shared_ptr<const SceneLoad> Scenes::LoadAsync(std::string_view name) {
    constexpr int Frames = 3;
    return GetSystem<SceneLoader>().Request(name, Frames);
}

const std::string& Scenes::ActiveName() { return GetSystem<SceneLoader>().ActiveName(); }

std::string Scenes::NameAt(int index) { return Assets::Document("config/scenes")[static_cast<size_t>(index)].String(); }

Event<>& Scenes::OnLoaded() { return GetSystem<SceneLoader>().OnLoaded; }

std::span<SceneObject* const> Scenes::Roots() { return World::Current().Roots(); }

Ref<SceneObject> Scenes::Find(std::string_view path) {
    const bool anyDepth = path.starts_with("**/");
    const std::string_view fromRoot = anyDepth ? path.substr(3) : path;
    const std::string_view name = fromRoot.substr(0, fromRoot.find('/'));
    for (const SceneObject* root : Roots()) {
        Ref<SceneObject> found;
        // For "Hall/Bar/Till" a root named Hall is asked for "Bar/Till". For plain "Hall" the skip
        // of 5 is cut to the length, 4, which leaves an empty rest where `substr` would otherwise
        // throw.
        if (root->Name() == name) found = root->Find(fromRoot.substr(std::min(name.size() + 1, fromRoot.size())));
        if (!found && anyDepth) found = root->Find(path);
        if (found) return found;
    }
    return nullptr;
}

Container& Scenes::Services() { return World::Current().SceneServices(); }

Container& Scenes::ProjectServices() { return World::Current().ProjectServices(); }

}  // namespace engine
