/*
 * Hands the game's calls on to the one OrswayManager and the parts it gives access to, such as
 * advertisements, remote configuration and exception reports. It keeps no state of its own, so an
 * answer is whatever the manager holds at the moment of the call. The consent popup is the
 * exception that does not go through the manager. ShowRatePopup and ShowBanner do a little more
 * than forward: one chooses between two ways to ask, the other also sends an event.
 */
#include "game/publisher/Orsway.h"

#include "engine/platform/Url.h"
#include "game/publisher/OrswayManager.h"
#include "game/publisher/consent/GdprPopup.h"

namespace fernwick {
namespace {

OrswayManager& Kit() { return OrswayManager::Instance(); }

}  // namespace

void Orsway::Init(std::string_view gameId, IRemoteGameConfig& remoteGameConfigInstance) {
    Kit().Init(gameId, remoteGameConfigInstance);
}

bool Orsway::Initialized() { return Kit().Initialized(); }
const std::string& Orsway::AppVersion() { return Kit().Info().appVersion; }
const OrswayInfo& Orsway::Info() { return Kit().Info(); }
int Orsway::EventSeq() { return Kit().Providers().bridge->EventSeq(); }
bool Orsway::IsDebug() { return Kit().RemoteConfig().Answer().debug; }
const OrswayCrossPromoConfig& Orsway::CrossPromoConfig() { return Kit().Document().crossPromoConfig; }
const OrswayGameSettings& Orsway::GameSettings() { return Kit().Document().gameSettings; }

std::string Orsway::GetLocalizedText(std::string_view key, std::initializer_list<std::string_view> values) {
    return Kit().RemoteConfig().Localization().GetLocalizedText(key, values);
}

// The remote document chooses the native popup; otherwise the store page is opened. With no store
// address in the settings the call does nothing.
void Orsway::ShowRatePopup() {
    if (Kit().Document().gameInternalSettings.nativeRateUs) return Kit().Providers().bridge->ShowRatePopup();
    const OrswaySettings& settings = Kit().Settings();
    // The id is appended as the first query parameter, so the store address must not carry a query
    // of its own.
    if (!settings.storePageUrl.empty()) OpenUrl(settings.storePageUrl + "?id=" + Url::Escape(settings.bundleId));
}

void Orsway::ShowGDPRPopup() { GdprPopup::ShowPopup(); }

bool Orsway::AreAdsReachable() { return Kit().Providers().ads->IsReachable(); }

bool Orsway::RewardedAvailable(std::string_view placement) { return Kit().Ads().Rewarded().IsAvailable(placement); }
bool Orsway::IsRewardedShowing() { return Kit().Ads().Rewarded().IsShowing(); }

// The callback is moved along, so the rewarded unit is the one that holds it and has to run it.
void Orsway::ShowRewarded(std::string_view placement, Delegate<bool> onRewardedCallback) {
    Kit().Ads().Rewarded().Show(placement, std::move(onRewardedCallback));
}

bool Orsway::InterstitialAvailable(std::string_view placement) {
    return Kit().Ads().Interstitial().IsAvailable(placement);
}

bool Orsway::IsInterstitialShowing() { return Kit().Ads().Interstitial().IsShowing(); }

bool Orsway::ShowInterstitial(std::string_view placement, Delegate<> onInterstitialCallback, bool showAlways) {
    return Kit().Ads().Interstitial().Show(placement, std::move(onInterstitialCallback), showAlways);
}

void Orsway::ShowBanner() {
    // Sent on each call and before Show, so it counts requests for a banner, not banners seen.
    Kit().Events().SendEventAfterInit({"banner_start"});
    Kit().Ads().Banner().Show();
}

void Orsway::HideBanner() { Kit().Ads().Banner().Hide(); }
void Orsway::StartBannerAutoRefresh() { Kit().Ads().Banner().SetAutoRefresh(true); }
void Orsway::StopBannerAutoRefresh() { Kit().Ads().Banner().SetAutoRefresh(false); }

void Orsway::LogGameLoadTime() { Kit().LogGameLoadTime(); }

void Orsway::PyrrinCustomKey(std::string_view key, std::string_view value) {
    Kit().Providers().analytics->PyrrinCustomKey(key, value);
}

void Orsway::LogException(std::string_view exception, std::string_view stackTrace) {
    Kit().Exceptions().Report(exception, stackTrace);
}

}  // namespace fernwick
