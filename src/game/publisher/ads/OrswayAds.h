#pragma once

#include "game/core/Game.h"
#include "game/publisher/ads/BannerAd.h"
#include "game/publisher/ads/InterstitialAd.h"
#include "game/publisher/ads/OrswayPrebid.h"
#include "game/publisher/ads/RewardedAd.h"

namespace fernwick {

/// Starts the advertisement provider, and then each format that the remote document enables.
class OrswayAds final : public RoutineHost {
public:
    explicit OrswayAds(OrswayManager& kit) : _kit(kit) {}

    /// The remote configuration must be in place.
    void Init();
    bool AdsSdkInitialized() const { return _adsSdkInitialized; }

    InterstitialAd& Interstitial() { return _interstitial; }
    RewardedAd& Rewarded() { return _rewarded; }
    BannerAd& Banner() { return _banner; }
    OrswayPrebid& Prebid() { return _prebid; }

    /// What the provider's own reports should know about the player at an impression.
    std::string BuildAdCustomData(std::string_view placement) const;

private:
    Routine InitRoutine();
    void ReportNetworks();
    void SetUpFormats();

    OrswayManager& _kit;
    InterstitialGate _gate{_kit};
    OrswayPrebid _prebid{_kit};
    InterstitialAd _interstitial{_kit, _gate};
    RewardedAd _rewarded{_kit, _gate};
    BannerAd _banner{_kit};
    bool _adsSdkInitialized = false;
};

}  // namespace fernwick
