#include "game/hud/ads/LookAtEventButton.h"

#include "engine/scene/Tweens.h"
#include "engine/ui/Image.h"
#include "game/hud/connectivity/SatelliteService.h"
#include "game/hud/debug/DebugService.h"
#include "game/progress/save/SaveService.h"
#include "game/publisher/Orsway.h"
#include "game/publisher/OrswayConfig.h"

namespace fernwick {

void LookAtEventButton::Describe(Schema<LookAtEventButton>& schema) {
    schema.Extends<WorldButton>()
        .Required("adButton", &LookAtEventButton::adButton)
        .Required("startButton", &LookAtEventButton::startButton)
        .Field("adFillImage", &LookAtEventButton::adFillImage)
        .Field("startFillImage", &LookAtEventButton::startFillImage)
        .Field("adIcon", &LookAtEventButton::adIcon)
        .Field("adSprite", &LookAtEventButton::adSprite)
        .Field("noConnectionSprite", &LookAtEventButton::noConnectionSprite)
        .Required("config", &LookAtEventButton::config)
        .Field("adProgressDuration", &LookAtEventButton::adProgressDuration)
        .Field("startProgressDuration", &LookAtEventButton::startProgressDuration);
}

void LookAtEventButton::Inject(Container& services) {
    WorldButton::Inject(services);
    services.Fill(_satelliteService, _debugService, _saveService);
}

EventUnlockMode LookAtEventButton::UnlockMode() {
    const int mode = OrswayConfig::RemoteConfig().EventType;
    if (mode < 0 || mode > static_cast<int>(EventUnlockMode::NoAd)) {
        Log::Warning("[LookAtEventButton] EventType {} is no unlock mode; an advertisement every time", mode);
        return EventUnlockMode::AdEveryTime;
    }
    return static_cast<EventUnlockMode>(mode);
}

void LookAtEventButton::Start() {
    ResetFills();
    _unlocked = _saveService->IsEventUnlocked(config.SaveId()) || UnlockMode() == EventUnlockMode::NoAd;
    ShowLooks();
}

void LookAtEventButton::ShowLooks() {
    adButton->SetActive(!_unlocked);
    startButton->SetActive(_unlocked);
}

void LookAtEventButton::ResetFills() {
    if (adFillImage) adFillImage->SetFillAmount(0);
    if (startFillImage) startFillImage->SetFillAmount(0);
}

void LookAtEventButton::OnEnable() {
    _waitsForLookAway = std::exchange(_pressed, false);
    ListenWhileEnabled(_satelliteService, &SatelliteService::OnInternetAvailabilityChanged,
                       &LookAtEventButton::ApplyConnection);
    ApplyConnection(_satelliteService->InternetAvailable());
}

void LookAtEventButton::ApplyConnection(bool online) {
    if (adIcon) adIcon->SetSprite(online ? adSprite : noConnectionSprite);
    if (online) return;
    _fillTween.Kill();
    if (adFillImage) adFillImage->SetFillAmount(0);
}

void LookAtEventButton::OnHoverEnter() {
    WorldButton::OnHoverEnter();
    if (_waitsForLookAway) return;
    if (!_unlocked && !_satelliteService->InternetAvailable()) return;
    const Ref<Image> fill = _unlocked ? startFillImage : adFillImage;
    const float duration = _unlocked ? startProgressDuration : adProgressDuration;
    _fillTween.Kill();
    if (fill) fill->SetFillAmount(0);
    _fillTween = Tweens::Value(this, 0.0f, 1.0f, duration, [fill](float amount) {
                     if (fill) fill->SetFillAmount(Clamp01(amount));
                 }).OnComplete([this] { Interact(); });
}

void LookAtEventButton::OnHoverExit() {
    WorldButton::OnHoverExit();
    _fillTween.Kill();
    ResetFills();
    if (IsActiveAndEnabled()) _waitsForLookAway = false;
}

void LookAtEventButton::Interact() {
    if (_unlocked) return Press();
    if (!IsEnabled() || !_satelliteService->InternetAvailable()) return;
    if (_debugService->SkipAds()) return OnAdWatched(true);
    Orsway::ShowRewarded(config.AdId(), {this, &LookAtEventButton::OnAdWatched});
}

void LookAtEventButton::OnAdWatched(bool watched) {
    if (!watched) return;
    const EventUnlockMode mode = UnlockMode();
    if (mode != EventUnlockMode::AdEveryTime) {
        _unlocked = true;
        ShowLooks();
    }
    if (mode == EventUnlockMode::Permanent) _saveService->MarkEventUnlocked(config.SaveId());
    Press();
}

void LookAtEventButton::Press() {
    _pressed = true;
    WorldButton::Interact();
}

}  // namespace fernwick
