/*
 * Filters events, builds one flat record for each that passes and hands it to the bridge as JSON
 * text. SendCustomEvent and SendEventAfterInit both end in SendEvent, so its checks hold for them
 * too. BuildRecord joins the event's own fields with the kit's device and attribution data and the
 * stored progress.
 */
#include "game/publisher/events/OrswayPlatformManager.h"

#include "engine/base/Strings.h"
#include "engine/platform/Preferences.h"
#include "game/publisher/OrswayKeys.h"
#include "game/publisher/OrswayManager.h"
#include "game/publisher/events/FraudFilter.h"

namespace fernwick {
namespace {

constexpr size_t MaxContextLength = 10000;

std::string TruncateContextIfNeeded(std::string context) {
    // The limit counts characters, while the sizes compared next are bytes; they differ only if
    // something was cut. The notice comes on top, so 10,001 characters become 10,000 plus the
    // notice.
    const std::string_view kept = FirstCharacters(context, MaxContextLength);
    if (kept.size() == context.size()) return context;
    return fmt::format("{} [Max context length {} chars reached]", kept, MaxContextLength);
}

}  // namespace

void OrswayPlatformManager::SendEvent(const OrswayEvent& event) {
    if (!_kit.Initialized() || event.name.empty() || _kit.Document().gameInternalSettings.eventsDisableAll) return;
    // Must come after the other checks: asking can spend one of the single-use passes, which an
    // event dropped for another reason would waste.
    if (FraudFilter::BlockFraudEvents(event.name)) return;
    // The fps text travels beside the record, not in it.
    _kit.Providers().bridge->SendEvent(event.name, BuildRecord(event).ToString(), event.fps);
}

void OrswayPlatformManager::SendCustomEvent(const OrswayEvent& event) {
    // The switch is tested only here, so events given straight to SendEvent are not subject to it.
    if (!_kit.Document().gameInternalSettings.eventsDisableCustom) SendEvent(event);
}

void OrswayPlatformManager::SendEventAfterInit(OrswayEvent event) {
    // The event is moved into the routine, which outlives this call.
    StartRoutine(SendWhenInitialized(std::move(event)));
}

Routine OrswayPlatformManager::SendWhenInitialized(OrswayEvent event) {
    do {
        co_await NextFrame();
    } while (!_kit.Initialized());
    // The record is built now, so a level or stage left unset is the one stored at this moment,
    // not at the time of the request.
    SendEvent(event);
}

Data OrswayPlatformManager::BuildRecord(const OrswayEvent& event) const {
    const OrswayInfo& info = _kit.Info();
    // The filter has already run, so a flagged "app_start" that gets here is the one let through,
    // and its context says that the rest are blocked.
    const bool lastWords = event.name == "app_start" && FraudFilter::IsFlagged();
    // Only a missing level or stage falls back to the stored one; a given 0 stays 0. A revenue of
    // -1 or less is written as 0.
    return Data::Object()
        .Set("level", event.level.value_or(Preferences::GetInt(OrswayKeys::Level)))
        .Set("stage", event.stage.value_or(Preferences::GetInt(OrswayKeys::Stage)))
        .Set("context", TruncateContextIfNeeded(event.context + (lastWords ? "; Fraud: All events blocked!" : "")))
        .Set("app_ver", info.appVersion)
        .Set("device", info.deviceModel)
        .Set("device_id", info.deviceId)
        .Set("device_idfa", info.deviceIDFA)
        .Set("device_os", info.deviceOS)
        .Set("source", info.attribution.source)
        .Set("campaign", info.attribution.campaign)
        .Set("creative", info.attribution.creative)
        .Set("tracker", info.attribution.tracker)
        .Set("external_device_id", info.attribution.externalDeviceId)
        .Set("source_app_id", info.attribution.sourceAppId)
        .Set("placement", event.placement)
        .Set("ad_network", event.adNetwork)
        .Set("network_placement_id", event.networkPlacementId)
        .Set("init_app_ver", info.firstGameInstallAppVersion)
        .Set("init_ts", info.firstGameInstallTime)
        .Set("bundle_id", info.bundleId)
        .Set("sdk_version", OrswayManager::OrswayVersion)
        .Set("play_time", Preferences::GetInt(OrswayKeys::PlayTime))
        .Set("revenue", event.revenue > -1 ? event.revenue : 0.0)
        .Set("install_store", info.installStore)
        .Set("batch_mode", event.batchMode);
}

}  // namespace fernwick
