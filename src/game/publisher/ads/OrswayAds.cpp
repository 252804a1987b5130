/*
 * Brings advertising up in stages. Init starts the gate, Prebid and the provider, and InitRoutine
 * then checks once per frame, first for the provider and then for the kit. After both are ready it
 * reports the networks and sets up the enabled formats. The formats come back here for Prebid and
 * for the custom data of an impression.
 */
#include "game/publisher/ads/OrswayAds.h"

#include "engine/platform/Preferences.h"
#include "game/publisher/OrswayKeys.h"
#include "game/publisher/OrswayManager.h"

namespace fernwick {

void OrswayAds::Init() {
    // The delay before the first interstitial counts from here, not from the moment the provider
    // is ready.
    _gate.Start();
    _prebid.Init();
    _kit.Providers().ads->Start(_kit.Settings().adSdkKey, _kit.Info().deviceId);
    StartRoutine(InitRoutine());
}

Routine OrswayAds::InitRoutine() {
    while (!_kit.Providers().ads->IsStarted()) co_await NextFrame();
    // InterstitialAd refuses every Show until this is set.
    _adsSdkInitialized = true;
    _kit.Providers().analytics->PyrrinCustomKey("quillet_init", "");

    while (!_kit.Initialized()) co_await NextFrame();
    if (_kit.RemoteConfig().Answer().mediationDebugger) _kit.Providers().ads->ShowMediationDebugger();
    ReportNetworks();
    SetUpFormats();
}

void OrswayAds::ReportNetworks() {
    // Nests the two versions under each network's name, so a single event covers all networks.
    Data networks = Data::Object();
    for (const auto& [name, adapterVersion, sdkVersion] : _kit.Providers().ads->Networks()) {
        networks.Set(name, Data::Object().Set("AdapterVersion", adapterVersion).Set("SdkVersion", sdkVersion));
    }
    _kit.Events().SendEvent({"networks_info", Data::Object().Set("network_info", networks).ToString()});
}

void OrswayAds::SetUpFormats() {
    const OrswayRemoteJSONConfig& document = _kit.Document();
    const OrswayAdsInternals& units = document.adsInternalSettings;
    // A format whose SetUp is left out keeps an empty unit id, so it never loads and is never
    // ready.
    if (document.gameInternalSettings.interstitialEnabled) _interstitial.SetUp(units.interstitialId);
    if (document.gameInternalSettings.rewardedEnabled) _rewarded.SetUp(units.rewardedId);
    if (document.IsBannerEnabled()) {
        // An enabled banner with an empty id ends inside SetUp, without the banner_disabled event.
        _banner.SetUp(units.bannerId);
    } else {
        _kit.Events().SendEvent({"banner_disabled", "Banner disabled in remote config."});
    }
}

std::string OrswayAds::BuildAdCustomData(std::string_view placement) const {
    // Read afresh at each call, so level and play time are those of the moment. Full-screen
    // formats call this for each showing, the banner once when it is created.
    const OrswayInfo& info = _kit.Info();
    return Data::Object()
        .Set("placement", placement)
        .Set("level", Preferences::GetInt(OrswayKeys::Level))
        .Set("app_version", info.appVersion)
        .Set("app_init_version", info.firstGameInstallAppVersion)
        .Set("play_time", Preferences::GetInt(OrswayKeys::PlayTime))
        .Set("session_count", info.gameStartCount)
        .Set("session_id", info.sessionId)
        .Set("source", info.attribution.source)
        .Set("campaign", info.attribution.campaign)
        .Set("creative", info.attribution.creative)
        .Set("device_os", info.deviceOS)
        .Set("sdk_version", OrswayManager::OrswayVersion)
        .ToString();
}

}  // namespace fernwick
