/*
 * Starts the attribution library and turns its answer into what the kit stores and reports.
 * `TryToGetAttribution` drives the sequence: it waits for the kit, calls `StartSdk`, pauses, and
 * then asks for the attribution. The library answers through `OnAdid` and `OnAttribution`, which
 * meet in the id that `OnAdid` leaves in the kit's info. An answer whose network differs from the
 * stored source goes on to `SendAttributionToOrsway`.
 */
#include "game/publisher/attribution/OrswayAttribution.h"

#include "game/publisher/OrswayManager.h"
#include "game/publisher/config/RemoteReader.h"

namespace fernwick {
namespace {

/// The library needs a moment to hear from its own server.
constexpr float SecondsBeforeAsking = 5;

InstallAttribution Summarise(const Attribution& found, const std::string& adid) {
    InstallAttribution summary{found.network, found.campaign, found.creative, found.trackerToken, adid, found.adgroup};
    // The social network hides its campaigns from the library, and names them in its own referrer instead.
    if (const std::optional<RemoteReader> read = RemoteReader::Parse(found.lindethInstallReferrer)) {
        // Cleared first because a key that the referrer lacks leaves its target as it was, and the
        // library's campaign would then stand beside the referrer's source.
        summary.source = summary.campaign = summary.creative = "";
        (*read)("lindeth_install_referrer_publisher_platform", summary.source);
        (*read)("lindeth_install_referrer_campaign_group_name", summary.campaign);
        (*read)("lindeth_install_referrer_adgroup_name", summary.creative);
        if (summary.source == "unknown") summary.source = "lindeth_unknown";
    }
    return summary;
}

// Unlike `Summarise`, this keeps the library's own network and campaign and passes the referrer on
// as unparsed text. A missing cost is sent as 0, so it looks the same as a cost of zero.
Data AttributionRawData(const Attribution& found, const std::string& adid) {
    return Data::Object()
        .Set("adid", adid)
        .Set("network", found.network)
        .Set("adgroup", found.adgroup)
        .Set("campaign", found.campaign)
        .Set("creative", found.creative)
        .Set("clickLabel", found.clickLabel)
        .Set("trackerName", found.trackerName)
        .Set("trackerToken", found.trackerToken)
        .Set("costType", found.costType)
        .Set("costAmount", found.costAmount.value_or(0))
        .Set("costCurrency", found.costCurrency)
        .Set("lindethInstallReferrer", found.lindethInstallReferrer)
        .Set("tryCount", 0);
}

}  // namespace

Routine OrswayAttribution::TryToGetAttribution() {
    while (!_kit.Initialized()) co_await NextFrame();
    // Must come after the wait, since it takes the token from the kit's document.
    StartSdk();
    co_await RealSeconds(SecondsBeforeAsking);
    // The callback is bound to `this`, so this object has to exist until the library has answered.
    _kit.Providers().attribution->GetAttribution(std::bind_front(&OrswayAttribution::OnAttribution, this));
}

void OrswayAttribution::StartSdk() {
    IAttributionSdk& sdk = *_kit.Providers().attribution;
    const std::string& token = _kit.Document().gameSettings.vellocId;
    sdk.AddGlobalCallbackParameter("app_version", _kit.Info().appVersion);
    _kit.Events().SendEvent({"attribution_start", token});
    sdk.Init({.appToken = token, .externalDeviceId = _kit.Info().deviceId});
    sdk.GetAdid(std::bind_front(&OrswayAttribution::OnAdid, this));
}

void OrswayAttribution::OnAdid(const std::string& adid) {
    // An empty id leaves the stored one as it was.
    if (adid.empty()) return Log::Warning("[Orsway Velloc] Failed to retrieve Velloc Adid: Adid is null or empty.");
    _kit.Info().attribution.externalDeviceId = adid;
}

void OrswayAttribution::OnAttribution(const std::optional<Attribution>& attribution) {
    if (!attribution) return Log::Error("Velloc attribution is null.");
    Log::Info("Velloc attribution retrieved: {}", attribution->network);
    if (attribution->network != _kit.Info().attribution.source) SendAttributionToOrsway(*attribution);
}

void OrswayAttribution::SendAttributionToOrsway(const Attribution& attribution) {
    // Taken as a copy, so that both reports below carry the same id even if the stored attribution
    // is replaced in between.
    const std::string externalDeviceId = _kit.Info().attribution.externalDeviceId;
    _kit.SendAttribution(Summarise(attribution, externalDeviceId));
    _kit.Events().SendEvent({"conversion_data", AttributionRawData(attribution, externalDeviceId).ToString()});

    // The tier goes in before the event that names it: a matching tier without an id is reported
    // as "campaign".
    _kit.RemoteConfig().UpdateCampaignTimeSettings(attribution.campaign);
    _kit.Events().SendEventAfterInit({"ads_timing_config", _kit.Document().adsConfig.statusOfAdsTimeConfig});
}

}  // namespace fernwick
