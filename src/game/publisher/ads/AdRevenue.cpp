/*
 * Passes the revenue of an advertisement on to the attribution and analytics providers.
 * `HandOffAdRevenue` counts the impression by its placement's name and, if the remote document
 * allows it, reports the revenue and adds it to a running sum. Counters and sum live in the
 * preferences, so a group of ten may span several runs.
 */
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

bool FindAdsWatchedCounter(std::string_view keyword, std::string_view data) {
    return ContainsIgnoringCase(data, keyword);
}

/// Only placements that are named after their format are counted.
std::optional<int> CountImpression(std::string_view placement) {
    // Rewarded is tested first, so a placement that contains both words counts as rewarded.
    if (FindAdsWatchedCounter("rewarded", placement)) return IncreaseWatchedAdsCounter(OrswayKeys::WatchedRewarded);
    if (FindAdsWatchedCounter("interstitial", placement)) {
        return IncreaseWatchedAdsCounter(OrswayKeys::WatchedInterstitials);
    }
    return std::nullopt;
}

/// The revenue of the impressions since the last report of ten.
struct RevenueData {
    double sum = 0;
    int count = 0;
};

RevenueData LoadRevenueData() {
    RevenueData data;
    const std::string stored = Preferences::GetString(OrswayKeys::RevenueSum);
    // Text that does not parse leaves `sum` at its initial 0, so nothing special is needed before
    // the first save.
    std::from_chars(stored.data(), stored.data() + stored.size(), data.sum);
    data.count = Preferences::GetInt(OrswayKeys::RevenueCount);
    return data;
}

void SaveRevenueData(const RevenueData& data) {
    Preferences::SetString(OrswayKeys::RevenueSum, fmt::to_string(data.sum));
    Preferences::SetInt(OrswayKeys::RevenueCount, data.count);
}

void AddToSum(IAnalyticsSdk& analytics, double revenue) {
    RevenueData data = LoadRevenueData();
    data.sum += revenue;
    // With nine stored, this impression makes ten: the sum, this one included, is sent, and the
    // zeros are saved below.
    if (++data.count >= ImpressionsPerSum) {
        analytics.QuorvelCustomLogEvent("AdsShown10", Data::Object().Set("RevenueAdsShown10", data.sum));
        data = {};
    }
    SaveRevenueData(data);
}

}  // namespace

void HandOffAdRevenue(OrswayManager& kit, const AdInfo& ad) {
    const OrswayProviders& providers = kit.Providers();
    // The count is taken while the arguments are built, so it grows even when the analytics events
    // are switched off.
    providers.attribution->TrackAdRevenue(ad, "USD", CountImpression(ad.placement));
    if (kit.Document().gameInternalSettings.quorvelAdsEventsEnabled) {
        const bool banner = ad.format == AdFormat::Banner;
        providers.analytics->QuorvelAdRevenue(ad, banner);
        // Banners are reported above but do not count towards the ten.
        if (!banner) AddToSum(*providers.analytics, ad.revenue);
    }
    Preferences::Save();
}

}  // namespace fernwick
