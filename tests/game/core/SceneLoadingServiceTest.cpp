/*
 * Starts a small project of two scenes and logs what the loading service announces while scenes
 * change. The start and end callbacks append to one string, so a missing, repeated or misplaced
 * announcement shows in a single comparison. One case loads through the service, the other through
 * components that go around it.
 */
#include "engine/scene/Scenes.h"
#include "engine/scene/Tweens.h"
#include "game/core/scenes/LoadScene.h"
#include "game/core/scenes/RestartScene.h"
#include "game/core/scenes/SceneLoadingService.h"
#include "support/EngineTest.h"

namespace fernwick {
namespace {

class SceneFlow : public test::EngineTest {
protected:
    SceneFlow() {
        // The project and scene files must exist before Scenes::Start, and the service can be
        // resolved only after it.
        WriteContent("scenes/project.json", R"({"children": {"Project": {"components": {
            "GlobalInstaller": {"sceneLoadingServicePrefab": "prefabs/core/scene_loading_service"}}}}})");
        WriteContent("scenes/SplashScene.json",
                     R"({"children": {"Go": {"components": {"LoadScene": {"sceneID": 1}}}}})");
        WriteContent("scenes/MainScene.json", R"({"children": {"Back": {"components": {"RestartScene": {}}}}})");
        Scenes::Start("SplashScene");
        scenes = Scenes::Services().Resolve<SceneLoadingService>();
        scenes->OnStartSceneLoading.Add(
            [this] { heard += fmt::format("start {} ", EnumName(scenes->CurrentSceneType())); });
        scenes->OnEndSceneLoading.Add([this] { heard += fmt::format("end {} ", Scenes::ActiveName()); });
    }

    Ref<SceneLoadingService> scenes;
    std::string heard;
};

TEST_F(SceneFlow, ASwitchIsAnnouncedKillsTweensAndNoneDoesNothing) {
    const Tween tween = Tweens::DelayedCall(scenes, 100, [] {});
    scenes->LoadScene(SceneType::None);
    // 9 names no scene. Neither this nor None may begin a switch, and the living tween shows that
    // none happened.
    scenes->LoadScene(static_cast<SceneType>(9));
    RunSeconds(1);
    EXPECT_TRUE(tween);

    scenes->LoadScene(SceneType::MainScene);
    RunSeconds(1);
    EXPECT_EQ(heard, "start MainScene end MainScene ");
    // The call was due after 100 seconds, so it was the switch that ended the tween.
    EXPECT_FALSE(tween);
}

TEST_F(SceneFlow, LoadsThatBypassTheServiceAreStillReported) {
    FindComponent<LoadScene>()->Load();
    // The load takes about two seconds: nothing is reported after 1.9, and the end is after 2.4.
    RunSeconds(1.9f);
    EXPECT_EQ(heard, "");
    RunSeconds(0.5f);
    FindComponent<RestartScene>()->Restart();
    RunFrames();
    // No start is logged, since the service did not begin these loads. Restarting leads back to
    // the splash scene within one frame.
    EXPECT_EQ(heard, "end MainScene end SplashScene ");
}

}  // namespace
}  // namespace fernwick
