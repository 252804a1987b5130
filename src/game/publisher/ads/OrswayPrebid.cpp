/*
 * Asks for a bid before a load and passes the answer to the advertisement provider as a local
 * extra parameter. Request runs load at once when there is nothing to ask; otherwise a routine
 * waits for the answer up to a time limit. The formats wait for load to go on, so each path must
 * run it.
 */
#include "game/publisher/ads/OrswayPrebid.h"

#include "engine/scene/Time.h"
#include "game/publisher/OrswayManager.h"
#include "game/publisher/ads/AdReports.h"

namespace fernwick {
namespace {

/// A bid that never came would keep its format from loading for the rest of the run.
constexpr float AnswerTimeout = 5;

}  // namespace

void OrswayPrebid::Init() {
    const std::string& appId = _kit.Document().adsInternalSettings.brennicAppId;
    // Leaves _initialized false, so that every Request goes straight to its load.
    if (appId.empty()) return;
    _kit.Providers().prebid->Start({.appId = appId});
    _kit.Events().SendEventAfterInit({"brennic_init"});
    _initialized = true;
}

void OrswayPrebid::Request(AdFormat format, std::string adUnitId, std::function<void()> load) {
    PrebidRequest request = RequestFor(format);
    // Here load runs inside the caller's own call, so the caller must have its state ready
    // beforehand.
    if (!_initialized || request.slot.empty()) return load();
    StartRoutine(RequestRoutine(std::move(request), std::move(adUnitId), std::move(load)));
}

// The parameters are taken by value because the routine goes on after Request has returned, when
// references to its locals would dangle.
Routine OrswayPrebid::RequestRoutine(PrebidRequest request, std::string adUnitId, std::function<void()> load) {
    // Shared, because a late answer outlives this routine.
    const auto answer = std::make_shared<std::optional<PrebidAnswer>>();
    _kit.Providers().prebid->Request(request, [answer](const PrebidAnswer& given) { *answer = given; });
    // An answer that is already there is used without waiting a frame.
    for (const double end = Time::Real() + AnswerTimeout; !*answer && Time::Real() < end;) co_await NextFrame();
    // After a time-out no parameter is set and nothing is reported.
    if (!*answer) co_return load();

    const PrebidAnswer& given = **answer;
    // A failed bid is handed over as well, under its own key.
    const char* key = given.error ? "brennic_ad_error" : "brennic_ad_response";
    _kit.Providers().ads->SetLocalExtraParameter(request.format, adUnitId, key, given.payload);
    // Comes after the parameter is set, so that the provider has it when the load begins.
    load();
    Report(request.format, given);
}

PrebidRequest OrswayPrebid::RequestFor(AdFormat format) const {
    const OrswayAdsInternals& slots = _kit.Document().adsInternalSettings;
    // Gives no size, which leaves the request's default. Any format that is neither interstitial
    // nor rewarded is treated as a banner below.
    if (format == AdFormat::Interstitial) return {format, slots.brennicInterstitalId};
    if (format == AdFormat::Rewarded) return {format, slots.brennicRewardedId, {320, 480}};
    if (_kit.Providers().ads->IsTablet()) return {format, slots.brennicBannerTabletId, {728, 90}};
    return {format, slots.brennicBannerId, {320, 50}};
}

void OrswayPrebid::Report(AdFormat format, const PrebidAnswer& answer) {
    const std::optional<PrebidError>& error = answer.error;
    _kit.Events().SendEvent({fmt::format("brennic_{}_{}", AdReports::Prefix(format), error ? "error" : "loaded"),
                             error ? fmt::format("{}: {}", error->code, error->message) : ""});
}

}  // namespace fernwick
