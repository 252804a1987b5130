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
    if (sceneType != SceneType::None && !EnumName(sceneType).empty()) StartRoutine(LoadSceneRoutine(sceneType));
}

Routine SceneLoadingService::LoadSceneRoutine(SceneType sceneType) {
    co_await NextFrame();
    _currentSceneType = sceneType;
    OnStartSceneLoading();
    Tweens::KillAll();
    Scenes::LoadAsync(EnumName(sceneType));
}

}  // namespace fernwick
