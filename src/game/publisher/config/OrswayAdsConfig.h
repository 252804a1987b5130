#pragma once

#include <optional>
#include <string>
#include <vector>

namespace fernwick {

class RemoteReader;

/// Overrides of the time gates in `OrswayAdsConfig`, for some players only.
struct IAdsTimeSettings {
    void Read(const RemoteReader& read);

    std::optional<std::string> id;  ///< Reported when this tier wins.
    std::optional<int> afterFirstStart;
    std::optional<int> afterStart;
    std::optional<int> afterRewarded;
    std::optional<int> betweenInterstitial;
};

struct CountryTier : IAdsTimeSettings {
    void Read(const RemoteReader& read);

    std::vector<std::string> countries;  ///< Whole names, in any letter case.
};

struct CampaignTier : IAdsTimeSettings {
    void Read(const RemoteReader& read);

    std::vector<std::string> campaigns;  ///< Looked for anywhere in the campaign's name, in any letter case.
    bool disableInterstitial = false;
    bool disableBanner = false;
};

struct AdsAdditionalSettings {
    void Read(const RemoteReader& read);

    std::vector<CountryTier> countries;
    std::vector<CampaignTier> campaigns;
};

/// The section "ad_config": when advertisements may be shown.
struct OrswayAdsConfig {
    void Read(const RemoteReader& read);

    /// Each of these applies the first tier that matches, if any does.
    void UpdateCountryTimeSettings(std::string_view country);
    void UpdateCampaignTimeSettings(std::string_view campaign);

    int afterStart = 30;           ///< Seconds from the start to the first interstitial.
    int afterFirstStart = 0;       ///< Above 0, replaces that until this installation has seen an advertisement.
    int betweenInterstitial = 35;  ///< Seconds from one interstitial to the next.
    std::vector<int> betweenInterstitialArray;  ///< Replaces that after the first, the second, and so on.
    int afterRewarded = 45;                     ///< Seconds from a rewarded advertisement to the next interstitial.
    AdsAdditionalSettings additionalTimeSettings;
    std::string statusOfAdsTimeConfig = "default";  ///< Which tier has set the gates.

    bool disableInterstitial = false;
    bool disableBanner = false;
    std::string bannerPosition = "bottom";  ///< Anything but "top" is the bottom.
    bool bannerBackgroundOn = true;
    bool testAds = false;

private:
    /// Takes the time values that the tier gives, and names it as the one that won.
    void AdsAdditonalTimeSettings(const IAdsTimeSettings& tier, const char* fallbackId);
};

/// The section "ad_internals": which advertisements there are. An empty id switches its kind off.
struct OrswayAdsInternals {
    void Read(const RemoteReader& read);

    std::string bannerId;
    std::string interstitialId;
    std::string rewardedId;
    bool bannerEnabled = true;  ///< Counts only with `useBannerVersionSettings`.

    std::string brennicAppId;  ///< Switches pre-bid requests on; the four below are their slots.
    std::string brennicBannerId;
    std::string brennicBannerTabletId;
    std::string brennicInterstitalId;
    std::string brennicRewardedId;

    // For the publisher's other tools.
    int corvaneInterAdTimeLimit = 30;
    std::string corvaneApiKey;
    bool corvaneEnabled = false;
    bool corvaneInterstitialWatch = false;
    bool corvaneRewardedWatch = false;
    bool corvaneBannerWatch = false;
};

/// One row of the section "ads_placements".
struct OrswayAdsPlacments {
    void Read(const RemoteReader& read);

    std::string placement;
    std::string status;  ///< Anything but "on" blocks the placement.
    std::string type;
};

/// The section "ads_cross_promo", which the kit only hands on to the game.
struct OrswayCrossPromoConfig {
    void Read(const RemoteReader& read);

    int showCrossPromoAfterInterstitialCount = 0;
    float showCrossPromoAfterTimeSeconds = 0;
    std::string gameIdCode;
    bool disableCrossPromo = true;
    int timeToShowClose = 0;
    bool allowCloseOutside = true;
    int testGroup = 1;
};

}  // namespace fernwick
