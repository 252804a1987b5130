#pragma once

#include <memory>
#include <string>

#include "engine/base/Event.h"
#include "engine/scene/SceneObject.h"

namespace engine {

/// How far a requested scene load has come.
struct SceneLoad {
    float progress = 0;  ///< 0..1.
    bool done = false;
};

/// One scene is loaded at a time, from scenes/NAME. It is written like a prefab, whose children become the roots.
/// Beside it live the objects of scenes/project, for the whole run.
namespace Scenes {

/// Loads the project's objects, and then the first scene.
void Start(std::string_view firstScene);
/// Only the project's objects; for tools and tests that go on to load a scene of their own.
void LoadProject();

/// Replaces the scene at once. Not from inside a frame. Bad content throws `ContentError`.
void LoadNow(std::string_view name);
/// Replaces the scene at the end of this frame.
void Load(std::string_view name);
/// Replaces the scene a few frames on, so that a progress bar gets drawn. A later request takes an earlier's place.
std::shared_ptr<const SceneLoad> LoadAsync(std::string_view name);

/// Empty before the first scene.
const std::string& ActiveName();
/// The scene at this place in the list config/scenes.
std::string NameAt(int index);

/// Raised when a scene's objects are awake and its services initialised, before any of them starts.
Event<>& OnLoaded();

std::span<SceneObject* const> Roots();
/// By its path from the roots: "Hall/Bar/Till", or "**/Till".
Ref<SceneObject> Find(std::string_view path);
Container& Services();
Container& ProjectServices();

}  // namespace Scenes
}  // namespace engine
