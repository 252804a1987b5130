#include "game/publisher/ads/AdRevenue.h"

#include <charconv>

#include "engine/base/Strings.h"
#include "engine/platform/Preferences.h"
#include "game/core/Game.h"
#include "game/publisher/OrswayKeys.h"
#include "game/publisher/OrswayManager.h"

namespace fernwick {
namespace {

constexpr int ImpressionsPerSum = 10;

int IncreaseWatchedAdsCounter(std::string_view key) {
    const int count = Preferences::GetInt(key) + 1;
    Preferences::SetInt(key, count);
    return count;
}

/// Only placements that are named after their format are counted.
std::optional<int> CountImpression(std::string_view placement) {
    if (ContainsIgnoringCase(placement, "rewarded")) return IncreaseWatchedAdsCounter(OrswayKeys::WatchedRewarded);
    if (ContainsIgnoringCase(placement, "interstitial")) {
        return IncreaseWatchedAdsCounter(OrswayKeys::WatchedInterstitials);
    }
    return std::nullopt;
}

void AddToSum(IAnalyticsSdk& analytics, double revenue) {
    const std::string stored = Preferences::GetString(OrswayKeys::RevenueSum);
    double sum = 0;
    std::from_chars(stored.data(), stored.data() + stored.size(), sum);
    sum += revenue;

    int count = Preferences::GetInt(OrswayKeys::RevenueCount) + 1;
    if (count >= ImpressionsPerSum) {
        analytics.QuorvelCustomLogEvent("AdsShown10", Data::Object().Set("RevenueAdsShown10", sum));
        sum = count = 0;
    }
    Preferences::SetString(OrswayKeys::RevenueSum, fmt::to_string(sum));
    Preferences::SetInt(OrswayKeys::RevenueCount, count);
}

}  // namespace

void HandOffAdRevenue(OrswayManager& kit, const AdInfo& ad) {
    const OrswayProviders& providers = kit.Providers();
    providers.attribution->TrackAdRevenue(ad, "USD", CountImpression(ad.placement));
    if (kit.Document().gameInternalSettings.quorvelAdsEventsEnabled) {
        const bool banner = ad.format == AdFormat::Banner;
        providers.analytics->QuorvelAdRevenue(ad, banner);
        if (!banner) AddToSum(*providers.analytics, ad.revenue);
    }
    Preferences::Save();
}

}  // namespace fernwick
