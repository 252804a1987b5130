/*
 * Gathers the preference keys of the kit, so that the code that writes a value and the code that
 * reads it share one constant.
 */
#pragma once

#include <string_view>

/// The kit's stored preferences. Installed games hold these, so the spelling never changes.
namespace fernwick::OrswayKeys {

// `OrswayInfo::LoadInstallation` raises this by one on each start, up to the largest int.
inline constexpr std::string_view ORSWAY_GAME_START_COUNT = "orsway_game_start_count";
// Its presence also tells `OrswaySavedSettings::LoadSettings` that the preferences are in use, and
// so keeps the older settings file from being copied over them.
inline constexpr std::string_view DeviceId = "orsway_deviceId";
inline constexpr std::string_view InitAppVersion = "orsway_init_app_version";
inline constexpr std::string_view InitInstallTime = "orsway_init_install_time";

// These six belong to the fields of `InstallAttribution`, which loads and saves them together.
inline constexpr std::string_view Source = "orsway_source";
inline constexpr std::string_view Campaign = "orsway_campaign";
inline constexpr std::string_view Creative = "orsway_creative";
inline constexpr std::string_view Tracker = "orsway_tracker";
inline constexpr std::string_view ExternalDeviceId = "orsway_externalDeviceId";
inline constexpr std::string_view SourceAppId = "orsway_sourceAppId";

// Compared at start with the document's `notificationLevelShow` to decide whether notifications
// are set up.
inline constexpr std::string_view Level = "orsway_level";
inline constexpr std::string_view Stage = "orsway_stage";
inline constexpr std::string_view PlayTime = "orsway_play_time";
inline constexpr std::string_view OfflineTime = "orsway_offlineTime";

inline constexpr std::string_view Country = "orsway_country";
inline constexpr std::string_view CountryCode = "orsway_country_code";
inline constexpr std::string_view Gdpr = "orsway_gdpr";
// Lacks the prefix of its neighbours; adding it for uniformity would cut installed games off from
// the value they hold.
inline constexpr std::string_view GdprConsent = "GDPRConsent";
inline constexpr std::string_view ConfigUrl = "orsway_config_url";
inline constexpr std::string_view ConfigHash = "orsway_config_hash";

inline constexpr std::string_view Fraud = "orsway_fraud";
inline constexpr std::string_view SendFraudAppStart = "orsway_send_fraud_app_start";
inline constexpr std::string_view SendFraudAppStore = "orsway_send_fraud_app_store";

/// 0 until the first full-screen advertisement of this installation, then 1.
inline constexpr std::string_view FirstInstallation = "firstInstallation";
// Kept as text that is written from a double and parsed back into one, while the count beside it
// is an int. Both return to zero after a report of ten impressions.
inline constexpr std::string_view RevenueSum = "orsway_revenue10x_sum";
inline constexpr std::string_view RevenueCount = "orsway_revenue10x_count";
inline constexpr std::string_view WatchedInterstitials = "WATCHED_INTERSTITIAL_AD_COUNTER";
inline constexpr std::string_view WatchedRewarded = "WATCHED_REWARDED_AD_COUNTER";

inline constexpr std::string_view TrackingPopupShown = "orsway_trackingPopupShown";
inline constexpr std::string_view RegisteredSkad = "orsway_registeredSKAD";

}  // namespace fernwick::OrswayKeys
