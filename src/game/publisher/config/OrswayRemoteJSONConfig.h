#pragma once

#include <string>
#include <vector>

#include "game/publisher/config/OrswayAdsConfig.h"
#include "game/publisher/texts/OrswayLocalization.h"

namespace fernwick {

struct LevelEndToken {
    int endLevel = 0;
    std::string endToken;
};

/// The section "game_settings": the game's accounts with the publisher's partners.
struct OrswayGameSettings {
    void Read(const RemoteReader& read);
    std::vector<LevelEndToken> ParseLevelEndTokens() const;

    std::string liveVersion;
    std::string deeplinkScheme;                     ///< When set, the links that open the game are reported.
    int notificationLevelShow = 0;                  ///< The level from which notifications are asked for.
    std::string lindethId;                          ///< When set, the social network's library is started.
    std::string vellocId;                           ///< The attribution token; without one there is no attribution.
    std::vector<std::string> vellocLevelEndTokens;  ///< Each "LEVEL:TOKEN", tracked when that level is completed.
    int quorvelLevelEnd = -1;                       ///< The one level whose end the analytics library is told of.

    // The publisher's cloud service, for the game to use.
    std::string nimbrelSchema;
    std::string nimbrelHost;
    std::string nimbrelPort;
    std::string nimbrelKey;

    // For the publisher's other tools.
    std::string lindethName;
    std::string lindethClientToken;
    std::string gaKey;
    std::string gaSecret;
    std::string senwickId;
    std::string vellocGenericIapToken;
    std::vector<std::string> vellocIapTokens;
    std::string paveshAppKey;
    std::string corvaneApiKey;
    std::string associatedDomain;
};

/// The section "internals": the kit's own switches.
struct OrswayGameInternals {
    void Read(const RemoteReader& read);

    bool gdprEnabled = false;
    bool nativeRateUs = true;  ///< The store's own rating dialog, rather than its web page.
    bool offlineTimeEnabled = false;
    bool notificationEnabled = false;

    bool bannerEnabled = true;
    bool useBannerVersionSettings = false;  ///< Takes the banner's switch from "ad_internals" instead.
    bool interstitialEnabled = true;
    bool rewardedEnabled = true;
    bool quorvelAdsEventsEnabled = true;  ///< Advertisement revenue also goes to the analytics library.

    bool eventsDisableAll = false;
    bool eventsDisableCustom = false;           ///< Drops the game's events and keeps the kit's.
    std::vector<std::string> blockFraudEvents;  ///< "none", "all", or countries whose sideloaded copies are silenced.

    // For the publisher's other tools.
    bool s2sVellocIapEvents = true;
    bool corvaneEnabled = false;
    bool useCorvaneVersionSettings = false;
};

/// The remote configuration document, but for the game's own section. What it leaves out keeps the values given here.
struct OrswayRemoteJSONConfig {
    void Read(const RemoteReader& read);

    bool IsPlacementAllowed(std::string_view placement) const;
    bool IsBannerEnabled() const;

    std::string version;  ///< When set, it is reported in place of the program's own.
    OrswayGameSettings gameSettings;
    OrswayGameInternals gameInternalSettings;
    OrswayAdsConfig adsConfig;
    OrswayAdsInternals adsInternalSettings;
    std::vector<OrswayAdsPlacments> adsPlacmentSettings;
    OrswayCrossPromoConfig crossPromoConfig;
    std::vector<LocalizationData> localization;
};

/// The server's answer to the question which document this game and version should use.
struct RemoteConfigResponse {
    void Read(const RemoteReader& read);

    std::string url;
    std::string country;
    std::string countryCode;
    bool gdpr = false;  ///< The player is in a region with a consent law.
    bool debug = false;
    bool mediationDebugger = false;
};

}  // namespace fernwick
