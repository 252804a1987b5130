/*
 * Fills a bar while the button is looked at and, once it is full, asks for a rewarded
 * advertisement, whose outcome comes back through `AdWatched`. `OnHoverEnter` starts the tween and
 * its completion calls `Interact`; `OnHoverExit` or a lost connection kills it first.
 * `OnAdWatched` is raised after a watched advertisement, or at once when the debug service skips
 * them.
 */
#include "game/hud/ads/AdWorldButton.h"

#include "engine/scene/Tweens.h"
#include "engine/ui/Image.h"
#include "game/hud/bars/ProgressBar.h"
#include "game/hud/connectivity/SatelliteService.h"
#include "game/hud/debug/DebugService.h"
#include "game/publisher/Orsway.h"
#include "game/visuals/outline/OutlineRenderer.h"

namespace fernwick {

void AdWorldButton::Describe(Schema<AdWorldButton>& schema) {
    schema.Field("outlineRenderers", &AdWorldButton::OutlineRenderers)
        .Required("progressBar", &AdWorldButton::_progressBar)
        .Field("progressDuration", &AdWorldButton::_progressDuration)
        .Required("adId", &AdWorldButton::_adId)
        .Field("adIcon", &AdWorldButton::_adIcon)
        .Field("noConnectionSprite", &AdWorldButton::_noConnectionSprite)
        .Field("onAdWatched", &AdWorldButton::OnAdWatched)
        .Field("onHoverStart", &AdWorldButton::OnHoverStart)
        .Field("onHoverEnd", &AdWorldButton::OnHoverEnd);
}

void AdWorldButton::Inject(Container& services) { services.Fill(_satelliteService, _debugService); }

void AdWorldButton::Awake() {
    // Kept so that `ApplyConnection` can put the icon back after the offline sprite has taken its
    // place.
    if (_adIcon) _adSprite = _adIcon->GetSprite();
    _progressBar->Hide();
}

void AdWorldButton::OnEnable() {
    ListenWhileEnabled(_satelliteService, &SatelliteService::OnInternetAvailabilityChanged,
                       &AdWorldButton::ApplyConnection);
    // The event tells only of changes, so the present state is applied once by hand.
    ApplyConnection(_satelliteService->InternetAvailable());
}

void AdWorldButton::ApplyConnection(bool online) {
    if (_adIcon) _adIcon->SetSprite(online ? _adSprite : _noConnectionSprite);
    // The bar keeps what it had filled until the player looks away.
    if (!online) _progressTween.Kill();
}

void AdWorldButton::SetOutlines(bool on) {
    for (const Ref<OutlineRenderer>& outline : OutlineRenderers) {
        if (!outline) continue;
        if (on) {
            outline->Activate();
        } else {
            outline->Deactivate();
        }
    }
}

void AdWorldButton::OnHoverEnter() {
    if (!Enabled()) return;
    SetOutlines(true);
    // Asked once, on entry: a connection that returns in the middle of a look starts no fill until
    // the next hover.
    if (_satelliteService->InternetAvailable()) {
        _progressBar->Show();
        // A tween left running would move the bar against the new one and call `Interact` a second
        // time.
        _progressTween.Kill();
        _progressBar->SetProgress(0);
        _progressTween = Tweens::Value(this, 0.0f, 1.0f, _progressDuration, [this](float fill) {
                             _progressBar->SetProgress(Clamp01(fill));
                         }).OnComplete([this] { Interact(); });
    }
    OnHoverStart();
}

void AdWorldButton::OnHoverExit() {
    SetOutlines(false);
    _progressBar->Hide();
    _progressTween.Kill();
    OnHoverEnd();
}

void AdWorldButton::Interact() {
    // Asked again, since `Interact` is public and can be called without the bar having filled.
    if (!Enabled() || !_satelliteService->InternetAvailable()) return;
    if (_debugService->SkipAds()) {
        OnAdWatched();
        return;
    }
    Orsway::ShowRewarded(_adId, {this, &AdWorldButton::AdWatched});
}

void AdWorldButton::AdWatched(bool watched) {
    // An advertisement reported as not watched raises nothing, so the player has to ask for it
    // again.
    if (watched) OnAdWatched();
}

}  // namespace fernwick
