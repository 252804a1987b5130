/*
 * Loads scenes by type and tells listeners when a switch starts and ends. LoadScene picks a scene
 * name and hands it to a routine, which acts a frame later. The engine's loaded event is passed on
 * as the end event, so it also comes for loads started elsewhere.
 */
#include "game/core/scenes/SceneLoadingService.h"

#include "engine/scene/Scenes.h"
#include "engine/scene/Tweens.h"

namespace fernwick {

void SceneLoadingService::Describe(Schema<SceneLoadingService>& schema) { schema.NoSettings(); }

void SceneLoadingService::OnInitialize() {
    // Tools and tests load the project before they have chosen a scene.
    if (!Scenes::ActiveName().empty()) _currentSceneType = GetCurrentSceneType();
    Scenes::OnLoaded().Add(this, &SceneLoadingService::OnSceneLoaded);
}

SceneType SceneLoadingService::GetCurrentSceneType() {
    const std::optional<SceneType> type = ParseEnum<SceneType>(Scenes::ActiveName());
    if (!type) throw std::logic_error(fmt::format("\"{}\" is not a SceneType", Scenes::ActiveName()));
    return *type;
}

void SceneLoadingService::LoadScene(SceneType sceneType) {
    switch (sceneType) {
        case SceneType::SplashScene: StartRoutine(LoadSceneRoutine(SplashScreenSceneName)); break;
        case SceneType::MainScene: StartRoutine(LoadSceneRoutine(MainSceneName)); break;
        case SceneType::NextDayScene: StartRoutine(LoadSceneRoutine(NextDayScene)); break;
        // None starts no routine and raises no event.
        default: break;
    }
}

Routine SceneLoadingService::LoadSceneRoutine(std::string_view sceneName) {
    co_await NextFrame();
    // Set before the start event, so its handlers already read the coming scene. The name must
    // match an enumerator, since the parse result is used unchecked.
    _currentSceneType = *ParseEnum<SceneType>(sceneName);
    OnStartSceneLoading();
    Tweens::KillAll();
    Scenes::LoadAsync(sceneName);
}

}  // namespace fernwick
