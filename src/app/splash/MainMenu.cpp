/*
 * Runs the splash screen as two independent routines. One starts with the screen and reports the
 * arrival; the other starts at the first press, whether through the method offered in `Describe`
 * or a key, and loads the scene. Both wait for `Orsway::Initialized`, so a press before that shows
 * the progress bar at zero until the wait ends.
 */
#include "app/splash/MainMenu.h"

#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/render/material/ShaderVariantCollection.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/records/DeviceTierConfig.h"
#include "game/publisher/Orsway.h"
#include "game/publisher/analytics/GamePointAnalytics.h"

namespace fernwick {
namespace {

constexpr int MainSceneIndex = 1;

}  // namespace

void MainMenu::Describe(Schema<MainMenu>& schema) {
    schema.Required("loadButton", &MainMenu::_loadButton)
        .Required("loadingProgress", &MainMenu::_loadingProgress)
        .Required("loadingProgressFill", &MainMenu::_loadingProgressFill)
        .Required("animator", &MainMenu::_animator)
        .Required("version", &MainMenu::_version)
        .Required("deviceTierConfig", &MainMenu::_deviceTierConfig)
        .Field("shaderVariants", &MainMenu::_shaderVariants)
        .Method("LoadScene", &MainMenu::LoadScene);
}

void MainMenu::LoadScene() {
    // Sets the flag and tests its old value in one step. Nothing here clears it, so Enter, Space
    // and the button together start one load.
    if (std::exchange(_loading, true)) return;
    _loadButton->SetActive(false);
    _loadingProgress->SetActive(true);
    _animator->SetTrigger("Loading");
    StartRoutine(LoadRoutine());
}

void MainMenu::Awake() { _loadingProgress->SetActive(false); }

void MainMenu::Start() {
    _version->SetText(Engine::Current().Version());
    StartRoutine(ReportArrivalRoutine());
}

void MainMenu::Update() {
    if (Input::WasPressed(Key::Enter) || Input::WasPressed(Key::Space)) LoadScene();
}

Routine MainMenu::ReportArrivalRoutine() {
    co_await Until(Orsway::Initialized);
    Orsway::LogGameLoadTime();
    Orsway::SendEvent("DeviceType", std::string(EnumName(_deviceTierConfig->Classify())));
    GamePointAnalytics::Send(GamePointAnalytics::MAIN_MENU_POINT_ID);
}

Routine MainMenu::LoadRoutine() {
    // Emptied before the first wait, since the bar is already on show by now and may stay so for a
    // while.
    _loadingProgressFill->SetFillAmount(0);
    co_await Until(Orsway::Initialized);
    if (_shaderVariants) {
        // Compiling holds the frame, so the bar must be on screen first.
        co_await NextFrame();
        _shaderVariants->WarmUp();
    }
    // The name is looked up by index, so the order of the scene list matters here. The fill
    // follows the load once a frame until it is done.
    for (const auto load = Scenes::LoadAsync(Scenes::NameAt(MainSceneIndex)); !load->done; co_await NextFrame()) {
        _loadingProgressFill->SetFillAmount(load->progress);
    }
}

}  // namespace fernwick
