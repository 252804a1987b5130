/*
 * Waits out the cooldown and raises `ShowInterstitial` once; nothing more is timed until
 * `StartTimer` runs again.
 */
#include "game/hud/ads/InterstitialService.h"

#include "game/publisher/Orsway.h"
#include "game/publisher/OrswayConfig.h"

namespace fernwick {

void InterstitialService::Describe(Schema<InterstitialService>& schema) { schema.NoSettings(); }

void InterstitialService::Start() {
    Orsway::ShowBanner();
    _interstitialDelaySeconds = OrswayConfig::RemoteConfig().interstisialCooldown;
    StartTimer();
}

void InterstitialService::StartTimer() {
    if (Enabled()) RestartRoutine(_cooldown, CooldownRoutine());
}

void InterstitialService::OnSuppressed() {
    StopTimer();
    InterstitialDisabled();
}

Routine InterstitialService::CooldownRoutine() {
    // Availability is asked only after a full wait: with a delay of 60, an advertisement that is
    // ready at 70 is announced at 120.
    do {
        co_await Seconds(_interstitialDelaySeconds);
    } while (!Orsway::InterstitialAvailable(OrswayConfig::AD_GAMEPLAY_INT));
    ShowInterstitial();
}

}  // namespace fernwick
