/*
 * Checks whether an interstitial may be shown, shows it and keeps the gate's times up to date. A
 * refused Show calls onClose at once and returns false; an accepted one holds the callback until
 * OnEnded.
 */
#include "game/publisher/ads/InterstitialAd.h"

#include "game/publisher/OrswayManager.h"

namespace fernwick {

bool InterstitialAd::Show(std::string_view placement, Delegate<> onClose, bool showAlways) {
    std::string name = NamePlacement(placement);
    if (!Accept(name, showAlways)) {
        CallBack(onClose);
        return false;
    }
    _closeInterstitialCallback = std::move(onClose);
    _showAlwaysIntersitial = showAlways;
    _gate.CountInterstitial();
    if (!showAlways) _gate.RestartGap();
    Present(std::move(name));
    return true;
}

bool InterstitialAd::Accept(const std::string& placement, bool showAlways) {
    // These two checks and IsReady hold even with showAlways, which skips only the placement and
    // time checks.
    if (!_kit.Ads().AdsSdkInitialized() || _kit.Document().adsConfig.disableInterstitial) return false;
    if (!showAlways && !ShouldShowinterstitial(placement)) return false;
    if (IsReady()) return true;
    // Reached only when nothing but a loaded advertisement is missing.
    _kit.Events().SendEvent({.name = "int_nofill", .context = placement, .placement = placement});
    return false;
}

void InterstitialAd::Subscribe(AdNotifications& notifications) {
    notifications.OnDisplayed.Add(this, &InterstitialAd::OnDisplayed);
}

void InterstitialAd::OnDisplayed(const AdInfo& ad) {
    if (!_showAlwaysIntersitial) _gate.RestartGap();
    ReportShown(ad);
}

void InterstitialAd::OnEnded(bool displayed) {
    // The gap restarts at Show, on display and again here, so it counts from the close: closed at
    // 130 with a gap of 30, the next may come at 160.
    if (displayed && !_showAlwaysIntersitial) _gate.RestartGap();
    // The member is emptied before the callback runs, so a Show made inside it can store its own.
    CallBack(std::exchange(_closeInterstitialCallback, {}));
}

}  // namespace fernwick
