/*
 * Keeps the times that decide when an interstitial may come. In the start phase only the time
 * since Start counts; an interstitial ends that phase, and closing a rewarded advertisement may do
 * so too. Afterwards both the gap since the last interstitial and the wait after the last rewarded
 * one must have passed.
 */
#include "game/publisher/ads/InterstitialGate.h"

#include "engine/platform/Preferences.h"
#include "engine/scene/Time.h"
#include "game/core/Game.h"
#include "game/publisher/OrswayKeys.h"
#include "game/publisher/OrswayManager.h"

namespace fernwick {
namespace {

/// Whether no advertisement has been shown since the game was installed.
bool IsFirstGameInstallation() { return Preferences::GetInt(OrswayKeys::FirstInstallation) == 0; }

}  // namespace

// All three begin together, so if a rewarded advertisement ends the start phase, the first gap is
// measured from the start.
void InterstitialGate::Start() { _gameStartTime = _lastInterstitialTime = _lastRewardedTime = Time::Unscaled(); }

bool InterstitialGate::CheckingInterstitalTimeIntervals() const {
    const float now = Time::Unscaled();
    if (!_skipStartInterstitialAds) return now - _gameStartTime >= DelayAfterStart();
    return now - _lastInterstitialTime >= Gap() && now - _lastRewardedTime >= _kit.Document().adsConfig.afterRewarded;
}

void InterstitialGate::CountInterstitial() {
    EndStartPhase();
    ++_interstitalCounter;
}

void InterstitialGate::RestartGap() { _lastInterstitialTime = Time::Unscaled(); }

void InterstitialGate::OnRewardedShown() { _lastRewardedTime = Time::Unscaled(); }

void InterstitialGate::OnRewardedClosed() {
    _lastRewardedTime = Time::Unscaled();
    // Whichever of the two waits ends later is the one that counts.
    if (_lastRewardedTime + _kit.Document().adsConfig.afterRewarded > DelayAfterStart()) EndStartPhase();
}

void InterstitialGate::EndStartPhase() {
    _skipStartInterstitialAds = true;
    // Outlives the run, so DelayAfterStart uses afterStart from then on.
    Preferences::SetInt(OrswayKeys::FirstInstallation, 1);
}

float InterstitialGate::DelayAfterStart() const {
    const OrswayAdsConfig& config = _kit.Document().adsConfig;
    // A first-start delay of zero or less falls back to afterStart.
    return IsFirstGameInstallation() && config.afterFirstStart > 0 ? config.afterFirstStart : config.afterStart;
}

float InterstitialGate::Gap() const {
    const OrswayAdsConfig& config = _kit.Document().adsConfig;
    // Entry 0 is the gap after the first interstitial of the run. With 60 and 45 listed and
    // betweenInterstitial at 30, the gaps are 60, 45, then 30. A count of zero also takes
    // betweenInterstitial.
    const bool isListed =
        _interstitalCounter >= 1 && _interstitalCounter <= std::ssize(config.betweenInterstitialArray);
    return isListed ? config.betweenInterstitialArray[_interstitalCounter - 1] : config.betweenInterstitial;
}

}  // namespace fernwick
