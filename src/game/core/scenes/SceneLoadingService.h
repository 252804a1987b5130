#pragma once

#include "game/core/Game.h"
#include "game/core/scenes/IGlobalInitializable.h"

namespace fernwick {

/// Each is named as its scene is.
enum class SceneType { None, SplashScene, MainScene, NextDayScene };

/// Switches between the game's scenes, and outlives them.
class SceneLoadingService final : public Component, public IGlobalInitializable {
public:
    static void Describe(Schema<SceneLoadingService>& schema);

    static constexpr std::string_view SplashScreenSceneName = "SplashScene";
    static constexpr std::string_view MainSceneName = "MainScene";
    static constexpr std::string_view NextDayScene = "NextDayScene";

    /// Starts the switch in the next frame. Nothing keeps a second request from overtaking the first.
    void LoadScene(SceneType sceneType);

    /// During a switch, the scene that is coming.
    SceneType CurrentSceneType() const { return _currentSceneType; }
    /// The scene that is really loaded. Throws if it is not one of the game's.
    static SceneType GetCurrentSceneType();

    void OnInitialize() override;

    Event<> OnStartSceneLoading;
    /// Raised for every scene that has loaded, whoever asked for it.
    Event<> OnEndSceneLoading;

private:
    Routine LoadSceneRoutine(std::string_view sceneName);
    void OnSceneLoaded() { OnEndSceneLoading(); }

    SceneType _currentSceneType = SceneType::SplashScene;
};

}  // namespace fernwick
