/*
 * Reads the advertisement sections of the remote document and adjusts the time gates for the
 * player's country or campaign. The `Read` methods copy values and apply no tier.
 * `UpdateCountryTimeSettings` and `UpdateCampaignTimeSettings` do that afterwards, each picking a
 * tier and writing it over the gates through `AdsAdditonalTimeSettings`. The gates are changed in
 * place, so the later of two updates wins wherever both tiers give a value.
 */
#include "game/publisher/config/OrswayAdsConfig.h"

#include <algorithm>

#include "engine/base/Strings.h"
#include "game/core/Game.h"
#include "game/publisher/config/RemoteReader.h"

namespace fernwick {
namespace {

// Compares whole names: "france" matches "France", but "Fran" does not.
bool FindLocalCountry(const std::vector<std::string>& countries, std::string_view country) {
    return std::ranges::any_of(countries, [&](const std::string& name) { return EqualsIgnoringCase(name, country); });
}

/// Whether the campaign's name holds the word.
bool IsCampaignSetInGameSettings(std::string_view campaignKeyword, std::string_view campaignData) {
    return ContainsIgnoringCase(campaignData, campaignKeyword);
}

// Tests for presence, not for zero: a tier that gives 0 turns a gate of 30 into 0, while one that
// gives nothing leaves it at 30.
template <class T>
void SetIfHasValue(T& target, const std::optional<T>& source) {
    if (source) target = *source;
}

}  // namespace

// A key that is left out leaves its optional empty, which later means that the gate is not
// overridden.
void IAdsTimeSettings::Read(const RemoteReader& read) {
    read("id", id);
    read("after_first_start", afterFirstStart);
    read("after_start", afterStart);
    read("after_rewarded", afterRewarded);
    read("between_interstitial", betweenInterstitial);
}

// `Read` is not virtual and this one hides the base's, so without the explicit call the tier's id
// and times would not be read.
void CountryTier::Read(const RemoteReader& read) {
    IAdsTimeSettings::Read(read);
    read("countries", countries);
}

void CampaignTier::Read(const RemoteReader& read) {
    IAdsTimeSettings::Read(read);
    read("campaigns", campaigns);
    read("disable_interstitial", disableInterstitial);
    read("disable_banner", disableBanner);
}

void AdsAdditionalSettings::Read(const RemoteReader& read) {
    read("countries", countries);
    read("campaigns", campaigns);
}

void OrswayAdsConfig::Read(const RemoteReader& read) {
    read("after_start", afterStart);
    read("after_first_start", afterFirstStart);
    read("between_interstitial", betweenInterstitial);
    read("between_interstitial_array", betweenInterstitialArray);
    read("after_rewarded", afterRewarded);
    // Stored here without effect on the gates above, which hold the document's general values
    // until an update method runs.
    read("additional_time_settings", additionalTimeSettings);
    read("disable_interstitial", disableInterstitial);
    read("disable_banner", disableBanner);
    read("banner_position", bannerPosition);
    read("banner_background_on", bannerBackgroundOn);
    read("test_ads", testAds);
}

void OrswayAdsConfig::UpdateCountryTimeSettings(std::string_view country) {
    if (country.empty()) return;
    // The order of the rows is their priority: if two list the player's country, the first is
    // applied and the second is not looked at.
    for (const CountryTier& tier : additionalTimeSettings.countries) {
        if (FindLocalCountry(tier.countries, country)) {
            return AdsAdditonalTimeSettings(tier, "country");
        }
    }
}

void OrswayAdsConfig::UpdateCampaignTimeSettings(std::string_view campaign) {
    if (campaign.empty()) return;
    for (const CampaignTier& tier : additionalTimeSettings.campaigns) {
        if (std::ranges::any_of(tier.campaigns,
                                [&](const auto& word) { return IsCampaignSetInGameSettings(word, campaign); })) {
            // Plain switches, unlike the optional times: a tier that leaves them out has false
            // here, and that replaces the document's general value.
            disableInterstitial = tier.disableInterstitial;
            disableBanner = tier.disableBanner;
            return AdsAdditonalTimeSettings(tier, "campaign");
        }
    }
}

// Overrides value by value. With gates of 30 after the start and 35 between interstitials, a tier
// that gives only 60 for the latter results in 30 and 60. `betweenInterstitialArray` has no
// counterpart in a tier and stays as the document gave it.
void OrswayAdsConfig::AdsAdditonalTimeSettings(const IAdsTimeSettings& tier, const char* fallbackId) {
    SetIfHasValue(afterFirstStart, tier.afterFirstStart);
    SetIfHasValue(afterStart, tier.afterStart);
    SetIfHasValue(afterRewarded, tier.afterRewarded);
    SetIfHasValue(betweenInterstitial, tier.betweenInterstitial);
    statusOfAdsTimeConfig = tier.id.value_or(fallbackId);
}

// The strings are the document's keys, so one changed here alone would no longer find its value,
// and the field would keep its default.
void OrswayAdsInternals::Read(const RemoteReader& read) {
    read("banner_id", bannerId);
    read("interstitial_id", interstitialId);
    read("rewarded_id", rewardedId);
    read("banner_enabled", bannerEnabled);
    read("brennic_app_id", brennicAppId);
    read("brennic_banner_id", brennicBannerId);
    read("brennic_banner_tablet_id", brennicBannerTabletId);
    read("brennic_interstital_id", brennicInterstitalId);
    read("brennic_rewarded_id", brennicRewardedId);
    read("corvane_inter_ad_time_limit", corvaneInterAdTimeLimit);
    read("corvane_api_key", corvaneApiKey);
    read("corvane_enabled", corvaneEnabled);
    read("corvane_interstitial_watch", corvaneInterstitialWatch);
    read("corvane_rewarded_watch", corvaneRewardedWatch);
    read("corvane_banner_watch", corvaneBannerWatch);
}

void OrswayAdsPlacments::Read(const RemoteReader& read) {
    read("placement", placement);
    read("status", status);
    read("type", type);
}

// The keys of this section are in camel case, unlike those of the other sections.
void OrswayCrossPromoConfig::Read(const RemoteReader& read) {
    read("showCrossPromoAfterInterstitialCount", showCrossPromoAfterInterstitialCount);
    read("showCrossPromoAfterTimeSeconds", showCrossPromoAfterTimeSeconds);
    read("gameIdCode", gameIdCode);
    read("disableCrossPromo", disableCrossPromo);
    read("timeToShowClose", timeToShowClose);
    read("allowCloseOutside", allowCloseOutside);
    read("testGroup", testGroup);
}

}  // namespace fernwick
