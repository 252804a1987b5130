#pragma once

namespace fernwick {

class OrswayManager;

/// Decides whether enough time has passed for an interstitial: at first since the start, later since the last
/// interstitial and since the last rewarded advertisement. It runs on unscaled time.
class InterstitialGate {
public:
    explicit InterstitialGate(const OrswayManager& kit) : _kit(kit) {}

    void Start();
    /// The time gate: long enough since the start, or since the last interstitial and the last rewarded advertisement.
    bool CheckingInterstitalTimeIntervals() const;

    void CountInterstitial();
    /// The gap before the next interstitial counts from now.
    void RestartGap();
    void OnRewardedShown();
    void OnRewardedClosed();

private:
    void EndStartPhase();
    float DelayAfterStart() const;
    float Gap() const;

    const OrswayManager& _kit;
    bool _skipStartInterstitialAds = false;
    int _interstitalCounter = 0;
    float _gameStartTime = 0;
    float _lastInterstitialTime = 0;
    float _lastRewardedTime = 0;
};

}  // namespace fernwick
