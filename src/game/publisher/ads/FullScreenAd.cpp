/*
 * Keeps one full-screen advertisement loaded and takes it through loading, showing and closing.
 * SetUp subscribes to the provider and starts RetryRoutine, which calls Fetch until OnLoaded ends
 * the loop. Present uses up the loaded advertisement, and OnHidden or OnDisplayFailed then informs
 * the subclass through OnEnded and calls Reload, so the cycle begins again. The routine and the
 * notifications work together through _fetching and _fetched. Present checks nothing itself, so a
 * subclass must do that first.
 */
#include "game/publisher/ads/FullScreenAd.h"

#include "engine/scene/Time.h"
#include "game/publisher/OrswayManager.h"
#include "game/publisher/ads/AdReports.h"
#include "game/publisher/ads/AdRevenue.h"

namespace fernwick {
namespace {

using namespace AdReports;

constexpr float DelayPerFailure = 5;
/// Once the delay has grown to this it stays there for the rest of the run.
constexpr float TimeBetweenFetch = 35;

}  // namespace

void FullScreenAd::SetUp(std::string adUnitId) {
    _adUnitId = std::move(adUnitId);
    // No handler is added and nothing is loaded, and IsReady stays false.
    if (_adUnitId.empty()) return;

    AdNotifications& notifications = _kit.Providers().ads->Notifications(_format);
    notifications.OnLoaded.Add(this, &FullScreenAd::OnLoaded);
    notifications.OnLoadFailed.Add(this, &FullScreenAd::OnLoadFailed);
    notifications.OnReviewCreativeIdGenerated.Add(this, &FullScreenAd::OnReviewCreativeIdGenerated);
    notifications.OnDisplayFailed.Add(this, &FullScreenAd::OnDisplayFailed);
    notifications.OnClicked.Add(this, &FullScreenAd::OnClicked);
    notifications.OnRevenuePaid.Add(this, &FullScreenAd::OnRevenuePaid);
    notifications.OnHidden.Add(this, &FullScreenAd::OnHidden);
    Subscribe(notifications);
    Reload();
}

bool FullScreenAd::IsReady() const { return !_adUnitId.empty() && _kit.Providers().ads->IsReady(_format, _adUnitId); }

bool FullScreenAd::MayShowAt(std::string_view placement) const {
    return !_fetching && _kit.Document().IsPlacementAllowed(placement);
}

std::string FullScreenAd::NamePlacement(std::string_view placement) const {
    // The substitute name also goes through the document's placement check, because the subclasses
    // name the placement before they test it.
    return placement.empty() ? EventName("placement_empty") : std::string(placement);
}

void FullScreenAd::Present(std::string placement) {
    _placement = std::move(placement);
    // All state is set before the provider's Show below, because OnHidden or OnDisplayFailed may
    // already run inside that call.
    _showing = true;
    _fetched = false;
    _creativeIdentifier.clear();
    _adStartTime = Time::Real();
    // After a load the routine may still be asleep. With _fetched cleared above, it would wake and
    // fetch while the advertisement is on screen.
    _retry.Stop();
    SendAdEvent({.name = EventName("start"), .context = _placement, .placement = _placement, .batchMode = false});
    _kit.Providers().ads->Show(_format, _adUnitId, _placement, _kit.Ads().BuildAdCustomData(_placement));
}

void FullScreenAd::ReportShown(const AdInfo& ad) {
    SendAdEvent(AdEvent(EventName("shown"), ad, _placement, _placement));
}

Routine FullScreenAd::RetryRoutine() {
    while (!_fetched) {
        // While loads keep failing the waits are 0, 5, 10 and so on up to 35 seconds. From then on
        // the condition is false and the count no longer matters.
        if (_fetchDelay < TimeBetweenFetch) _fetchDelay = float(_fetchCount) * DelayPerFailure;
        co_await RealSeconds(_fetchDelay);
        // A load that is still under way is left alone, and the loop waits another round.
        if (!_fetched && !_fetching) Fetch();
    }
}

void FullScreenAd::Fetch() {
    // Set before the bid is requested, so that waiting for the bid counts as loading and
    // RetryRoutine does not start a second request.
    _fetching = true;
    ++_fetchCount;
    SendAdEvent({EventName("fetch")});
    _kit.Ads().Prebid().Request(_format, _adUnitId, [this] { _kit.Providers().ads->Load(_format, _adUnitId); });
}

void FullScreenAd::Reload() {
    // A leftover _fetched would end the new loop at once, and a leftover _fetching would make it
    // skip Fetch.
    _fetching = _fetched = false;
    RestartRoutine(_retry, RetryRoutine());
}

void FullScreenAd::OnLoaded(const AdInfo& ad) {
    _fetching = false;
    _fetched = true;
    // Takes the next wait back to zero, unless the delay has already reached TimeBetweenFetch.
    _fetchCount = 0;
    _creativeIdentifier = ad.creativeId;
    SendAdEvent(AdEvent(EventName("loaded"), ad, LoadContext(ad)));
    _kit.Events().SendEvent({"waterfall_info_" + EventName("loaded"), WaterfallContext(ad.waterfall)});
}

void FullScreenAd::OnLoadFailed(const AdError& error) {
    // Does not fetch by itself: it only lets RetryRoutine do so when its current wait ends.
    _fetching = _fetched = false;
    _placement.clear();
    const bool quoteLatency = _format == AdFormat::Rewarded;
    SendAdEvent({.name = EventName("not_loaded"), .context = ErrorContext(error, quoteLatency), .batchMode = false});
    _kit.Events().SendEvent({"waterfall_info_" + EventName("not_loaded"), WaterfallContext(error.waterfall)});
}

void FullScreenAd::OnReviewCreativeIdGenerated(const std::string& id, const AdInfo& ad) {
    SendAdEvent(AdEvent(EventName("review"), ad, LoadContext(ad, id)));
}

void FullScreenAd::OnDisplayFailed(const AdError& error) {
    // Cleared before OnEnded, so that the game's callback already finds IsShowing false.
    _showing = false;
    OnEnded(false);
    SendAdEvent({.name = EventName("show_failed"), .context = ErrorContext(error), .batchMode = false});
    Reload();
}

void FullScreenAd::OnClicked(const AdInfo& ad) {
    SendAdEvent(AdEvent(EventName("clicked"), ad, ImpressionContext(ad, _placement)));
}

void FullScreenAd::OnRevenuePaid(const AdInfo& ad) {
    SendAdEvent(AdEvent(EventName("paid"), ad, ImpressionContext(ad, _placement), _placement));
    HandOffAdRevenue(_kit, ad);
}

void FullScreenAd::OnHidden(const AdInfo& ad) {
    _showing = false;
    OnEnded(true);
    SendAdEvent(
        AdEvent(EventName("closed"), ad, ImpressionContext(ad, _placement, float(Time::Real() - _adStartTime))));
    Reload();
}

// Puts the format's prefix before the step, so one set of handlers reports both formats under
// separate names.
std::string FullScreenAd::EventName(std::string_view step) const { return fmt::format("{}_{}", Prefix(_format), step); }

void FullScreenAd::SendAdEvent(const OrswayEvent& event) { _kit.Events().SendEvent(event); }

}  // namespace fernwick
