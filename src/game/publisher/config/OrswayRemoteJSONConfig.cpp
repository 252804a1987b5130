/*
 * Maps the remote document and the server's versions answer onto plain structures, and answers a
 * few questions about them. `OrswayRemoteJSONConfig::Read` hands each section to the `Read` of its
 * own type, and a key that is left out keeps the value the field already had. The query methods
 * work on the fields as they are at the time of the call, so they give the built-in defaults until
 * a document has been read.
 */
#include "game/publisher/config/OrswayRemoteJSONConfig.h"

#include <algorithm>

#include "engine/base/Strings.h"
#include "game/publisher/config/RemoteReader.h"

namespace fernwick {

void OrswayGameSettings::Read(const RemoteReader& read) {
    read("live_version", liveVersion);
    read("deeplink_scheme", deeplinkScheme);
    read("notification_level_show", notificationLevelShow);
    read("lindeth_id", lindethId);
    // `OrswayAttribution::StartSdk` passes this on as the library's app token.
    read("velloc_id", vellocId);
    read("velloc_level_end_tokens", vellocLevelEndTokens);
    read("quorvel_level_end", quorvelLevelEnd);
    read("nimbrel_schema", nimbrelSchema);
    read("nimbrel_host", nimbrelHost);
    read("nimbrel_port", nimbrelPort);
    read("nimbrel_key", nimbrelKey);
    read("lindeth_name", lindethName);
    read("lindeth_client_token", lindethClientToken);
    read("ga_key", gaKey);
    read("ga_secret", gaSecret);
    read("senwick_id", senwickId);
    read("velloc_generic_iap_token", vellocGenericIapToken);
    read("velloc_iap_tokens", vellocIapTokens);
    read("pavesh_app_key", paveshAppKey);
    // Separate from the field of the same name in `OrswayAdsInternals`, which is filled from
    // "ad_internals".
    read("corvane_api_key", corvaneApiKey);
    read("associated_domain", associatedDomain);
}

// Keeps the order of the list and any repeated levels. "12:abc" gives level 12 with the token
// "abc", while "x:abc" is skipped because its level is no number.
std::vector<LevelEndToken> OrswayGameSettings::ParseLevelEndTokens() const {
    std::vector<LevelEndToken> tokens;
    for (const std::string& text : vellocLevelEndTokens) {
        // Exactly one colon is required, so both "12abc" and "12:a:b" are passed over without
        // stopping the rest of the list.
        if (std::ranges::count(text, ':') != 1) continue;
        std::string_view rest = text;
        if (const std::optional<int> level = ParseNumber<int>(TakeUntil(rest, ':')))
            tokens.push_back({*level, std::string(rest)});
    }
    return tokens;
}

void OrswayGameInternals::Read(const RemoteReader& read) {
    read("gdpr_enabled", gdprEnabled);
    read("native_rate_us", nativeRateUs);
    read("offline_time_enabled", offlineTimeEnabled);
    read("notification_enabled", notificationEnabled);
    read("banner_enabled", bannerEnabled);
    read("use_banner_version_settings", useBannerVersionSettings);
    read("interstitial_enabled", interstitialEnabled);
    read("rewarded_enabled", rewardedEnabled);
    read("quorvel_ads_events_enabled", quorvelAdsEventsEnabled);
    read("events_disable_all", eventsDisableAll);
    read("events_disable_custom", eventsDisableCustom);
    read("block_fraud_events", blockFraudEvents);
    read("s2s_velloc_iap_events", s2sVellocIapEvents);
    read("corvane_enabled", corvaneEnabled);
    read("use_corvane_version_settings", useCorvaneVersionSettings);
}

// The game's own section, "game_config", is not read here; `OrswayRemoteConfig::Install` hands it
// to the game.
void OrswayRemoteJSONConfig::Read(const RemoteReader& read) {
    read("version", version);
    read("game_settings", gameSettings);
    read("internals", gameInternalSettings);
    read("ad_config", adsConfig);
    read("ad_internals", adsInternalSettings);
    read("ads_placements", adsPlacmentSettings);
    read("ads_cross_promo", crossPromoConfig);
    read("localization", localization);
}

bool OrswayRemoteJSONConfig::IsPlacementAllowed(std::string_view placement) const {
    // The first row with exactly this name decides, and a later duplicate has no effect. A
    // placement without a row is allowed, but a row that leaves out its status blocks it.
    const auto row = std::ranges::find(adsPlacmentSettings, placement, &OrswayAdsPlacments::placement);
    return row == adsPlacmentSettings.end() || row->status == "on";
}

bool OrswayRemoteJSONConfig::IsBannerEnabled() const {
    // One switch replaces the other; they are not combined. With `useBannerVersionSettings` set, a
    // false in "ad_internals" turns the banner off even if "internals" has it on. `disableBanner`
    // in `adsConfig` is not considered here.
    return gameInternalSettings.useBannerVersionSettings ? adsInternalSettings.bannerEnabled
                                                         : gameInternalSettings.bannerEnabled;
}

// Country, country code and consent region are also kept in the preferences for later runs. The
// address and the two debug switches are not, so without an answer they stay at their defaults.
void RemoteConfigResponse::Read(const RemoteReader& read) {
    read("url", url);
    read("country", country);
    read("country_code", countryCode);
    read("gdpr", gdpr);
    read("debug", debug);
    read("mediation_debugger", mediationDebugger);
}

}  // namespace fernwick
