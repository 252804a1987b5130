/*
 * Slides a countdown into view when the interstitial service asks for one, then shows the ad and
 * slides away. Completion runs through one method whether an ad was shown or not: it notifies the
 * service, hides the panel and starts the service's timer again.
 */
#include "game/hud/ads/AdTimer.h"

#include <chrono>
#include <cmath>

#include "game/hud/ads/InterstitialService.h"
#include "game/publisher/Orsway.h"
#include "game/publisher/OrswayConfig.h"

namespace fernwick {

void AdTimer::Describe(Schema<AdTimer>& schema) {
    schema.Required("rectTransform", &AdTimer::_rectTransform)
        .Required("timerText", &AdTimer::_timerText)
        .Field("hidePosition", &AdTimer::_hidePosition)
        .Field("appearPosition", &AdTimer::_appearPosition)
        .Field("appearDuration", &AdTimer::_appearDuration)
        .Field("hideDuration", &AdTimer::_hideDuration)
        .Field("appearCurve", &AdTimer::_appearCurve)
        .Field("hideCurve", &AdTimer::_hideCurve);
}

// Shows the two largest units and drops the rest: 90061 seconds gives "1d:01h", 3725 gives
// "1h:02m" and 65 gives "1m:05s". Negative values and NaN show as "0m:00s".
std::string AdTimer::ToTimer(float seconds) {
    // Bounded before it becomes a count of milliseconds, which a float of any size must not overflow.
    constexpr double Longest = 9999.0 * 24 * 60 * 60;
    const double shown = std::isnan(seconds) ? 0 : std::clamp(double(seconds), 0.0, Longest);
    const std::chrono::hh_mm_ss span(std::chrono::milliseconds(std::llround(shown * 1000)));
    // This count does not wrap at 24, so days are split off below.
    const auto hours = span.hours().count();
    if (hours >= 24) return fmt::format("{}d:{:02}h", hours / 24, hours % 24);
    if (hours >= 1) return fmt::format("{}h:{:02}m", hours, span.minutes().count());
    return fmt::format("{}m:{:02}s", span.minutes().count(), span.seconds().count());
}

void AdTimer::Inject(Container& services) { services.Fill(_interstitialService); }

void AdTimer::Awake() {
    _timerDuration = OrswayConfig::RemoteConfig().interstisialUITimer;
    _rectTransform->SetLocalPosition(_hidePosition);
    _interstitialService->ShowInterstitial.Add(this, &AdTimer::StartTimer);
    _interstitialService->InterstitialDisabled.Add(this, &AdTimer::Hide);
}

void AdTimer::StartTimer() {
    // A request during a running countdown is ignored rather than restarting it.
    if (!_countdown) _countdown = StartRoutine(CountdownRoutine());
}

void AdTimer::Slide(Vec3 position, float duration, Ease ease) {
    // Ends the earlier slide first, so that two tweens never pull the panel to different places.
    _slide.Kill();
    _slide = Tweens::LocalMove(*_rectTransform, position, duration).SetEase(ease);
}

Routine AdTimer::CountdownRoutine() {
    Appear();
    // The break itself waits out a pause as well, so that it never lands on top of a dialog.
    for (float left = _timerDuration; left > 0 || Time::Scale() == 0;) {
        // While paused at zero the loop goes on, and the text stays at "0m:00s".
        left -= Time::DeltaTime();
        _timerText->SetText(ToTimer(left));
        co_await NextFrame();
    }

    _interstitialService->NotifyInterstitialShowing();
    // Checked only now, as ads may have been disabled during the countdown, which hides the panel
    // but does not stop this routine.
    if (_interstitialService->Enabled()) {
        Orsway::ShowInterstitial(OrswayConfig::AD_GAMEPLAY_INT, {this, &AdTimer::OnInterstisialComplete});
    } else {
        OnInterstisialComplete();
    }
}

void AdTimer::OnInterstisialComplete() {
    _interstitialService->NotifyInterstitialComplete();
    Hide();
    _interstitialService->StartTimer();
}

}  // namespace fernwick
