/*
 * Brings up the banner after a short wait and turns it on and off on request. SetUp starts a
 * routine that subscribes to the provider's notifications and asks Prebid for a bid, after which
 * Create makes the banner. The flags tell whether the banner exists, whether it is on screen, and
 * whether a Show that came too early is still owed. The notifications are turned into events, and
 * a paid impression also goes to HandOffAdRevenue.
 */
#include "game/publisher/ads/BannerAd.h"

#include "engine/scene/Engine.h"
#include "game/publisher/OrswayManager.h"
#include "game/publisher/ads/AdReports.h"
#include "game/publisher/ads/AdRevenue.h"

namespace fernwick {
namespace {

using namespace AdReports;

constexpr float SecondsBeforeCreation = 5;
constexpr float LandscapeWidth = 320;
constexpr const char* Placement = "banner";

OrswayEvent Batched(OrswayEvent event) {
    event.batchMode = true;
    return event;
}

}  // namespace

void BannerAd::SetUp(std::string adUnitId) {
    _adUnitId = std::move(adUnitId);
    if (!_adUnitId.empty()) StartRoutine(SetUpRoutine());
}

void BannerAd::Show() {
    // A call that comes before Create is only noted here, and Create repeats it. The disabled
    // switch is therefore read when the banner could really appear.
    _showBannerWhenReady = !_bannerInitialized;
    if (!_bannerInitialized || _bannerShowing || _kit.Document().adsConfig.disableBanner) return;
    _kit.Events().SendEvent({"banner_show"});
    _kit.Providers().ads->SetBannerVisible(true);
    _bannerShowing = true;
}

void BannerAd::Hide() {
    // Cancels a Show that is still waiting for Create.
    _showBannerWhenReady = false;
    // The exchange clears the flag and ends a repeated Hide here, so banner_hide is sent once per
    // showing.
    if (!std::exchange(_bannerShowing, false)) return;
    _kit.Events().SendEvent({"banner_hide"});
    _kit.Providers().ads->SetBannerVisible(false);
}

void BannerAd::SetAutoRefresh(bool refresh) {
    // While the banner is hidden the call is dropped and not remembered.
    if (_bannerShowing) _kit.Providers().ads->SetBannerAutoRefresh(refresh);
}

Routine BannerAd::SetUpRoutine() {
    co_await RealSeconds(SecondsBeforeCreation);
    AdNotifications& notifications = _kit.Providers().ads->Notifications(AdFormat::Banner);
    notifications.OnLoadFailed.Add(this, &BannerAd::OnLoadFailed);
    notifications.OnClicked.Add(this, &BannerAd::OnClicked);
    notifications.OnRevenuePaid.Add(this, &BannerAd::OnRevenuePaid);
    // The handlers are added first because Create may run inside this call, when there is no bid
    // to wait for. In that case banner_init follows the creation.
    _kit.Ads().Prebid().Request(AdFormat::Banner, _adUnitId, [this] { Create(); });
    _kit.Events().SendEvent({"banner_init"});
}

void BannerAd::Create() {
    _kit.Providers().ads->CreateBanner(_adUnitId, Style(), _kit.Ads().BuildAdCustomData(Placement));
    // Must come before Show, which would otherwise just note the wish again.
    _bannerInitialized = true;
    if (_showBannerWhenReady) Show();
}

BannerStyle BannerAd::Style() const {
    const OrswayAdsConfig& config = _kit.Document().adsConfig;
    BannerStyle style{.atTop = config.bannerPosition == "top"};
    if (config.bannerBackgroundOn) {
        const Vec2i screen = Engine::Current().ScreenSize();
        // Applies only with the background on and a screen wider than it is high; a square one
        // keeps the default width.
        if (screen.x > screen.y) style.width = LandscapeWidth;
        style.background = Color::White.WithAlpha(0.75f);
    }
    return style;
}

void BannerAd::OnLoadFailed(const AdError& error) {
    _kit.Events().SendEvent({"banner_not_loaded", ErrorContext(error)});
    _kit.Events().SendEvent({"waterfall_info_banner_not_loaded", WaterfallContext(error.waterfall)});
}

void BannerAd::OnClicked(const AdInfo& ad) {
    _kit.Events().SendEvent(Batched(AdEvent("banner_clicked", ad, ImpressionContext(ad, Placement))));
}

void BannerAd::OnRevenuePaid(const AdInfo& ad) {
    // One paid notification yields two events: this one is batched and has an empty context, while
    // banner_paid carries the impression context.
    _kit.Events().SendEvent(Batched(AdEvent("banner_shown", ad, "", Placement)));
    _kit.Events().SendEvent(AdEvent("banner_paid", ad, ImpressionContext(ad, Placement), Placement));
    HandOffAdRevenue(_kit, ad);
}

}  // namespace fernwick
