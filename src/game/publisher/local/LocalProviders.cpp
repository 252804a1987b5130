/*
 * Supplies the five providers of a build that talks to no outside service. Analytics and
 * attribution turn their calls into journal lines on separate channels, bids are refused at once,
 * and advertisements and the bridge come from HouseAds and LocalBridge. Callbacks run inside the
 * call that asks for them, so a caller must be ready for the answer before it asks.
 */
#include "game/publisher/local/LocalProviders.h"

#include "engine/base/EnumNames.h"
#include "game/core/Game.h"
#include "game/publisher/local/EventJournal.h"
#include "game/publisher/local/HouseAds.h"
#include "game/publisher/local/LocalBridge.h"

namespace fernwick {
namespace {

// Shared by analytics and attribution, so both channels describe an advertisement's revenue with
// the same fields.
Data RevenueDetails(const AdInfo& ad) {
    return Data::Object()
        .Set("format", EnumName(ad.format))
        .Set("revenue", ad.revenue)
        .Set("network", ad.networkName)
        .Set("unit", ad.adUnitId)
        .Set("placement", ad.placement);
}

// The overrides are private here, so they are reached through IAnalyticsSdk, where they are
// public.
class LocalAnalytics final : public IAnalyticsSdk {
    void QuorvelCustomLogEvent(std::string_view eventName, const Data& parameters) override {
        EventJournal::Append("analytics", eventName, Data::Object().Set("parameters", parameters));
    }
    void QuorvelAdRevenue(const AdInfo& ad, bool banner) override {
        EventJournal::Append("analytics", "ad_revenue", RevenueDetails(ad).Set("banner", banner));
    }
    void QuorvelLevelEnd(int level) override {
        EventJournal::Append("analytics", "level_end", Data::Object().Set("level", level));
    }
    void QuorvelNotifications() override { EventJournal::Append("analytics", "notifications"); }

    // The key becomes the name of the line: "user_id" with the value "42" is filed under channel
    // "crash_key", name "user_id".
    void PyrrinCustomKey(std::string_view key, std::string_view value) override {
        EventJournal::Append("crash_key", key, Data::Object().Set("value", value));
    }
    void PyrrinSetUserId(std::string_view userId) override { PyrrinCustomKey("user_id", userId); }
};

/// No advertisement can have led to a local copy, so every installation is organic.
class LocalAttribution final : public IAttributionSdk {
    void AddGlobalCallbackParameter(std::string_view key, std::string_view value) override { _global.Set(key, value); }
    // The id given by the caller doubles as the attribution id; GetAdid hands out an empty text
    // before this has run.
    void Init(const AttributionConfig& config) override { _adid = config.externalDeviceId; }
    void GetAdid(std::function<void(const std::string&)> callback) override { callback(_adid); }
    void GetAttribution(std::function<void(const std::optional<Attribution>&)> callback) override {
        callback(Attribution{.network = "Organic", .trackerName = "Organic"});
    }

    void TrackEvent(std::string_view token, std::string_view partnerKey, std::string_view partnerValue) override {
        // The partner's pair goes into a Data made from _global for this one event, not into the
        // member itself.
        EventJournal::Append("attribution", token, Data(_global).Set(partnerKey, partnerValue));
    }
    void TrackAdRevenue(const AdInfo& ad, std::string_view currency, std::optional<int> impressionCount) override {
        Data details = Data::Merge(_global, RevenueDetails(ad).Set("currency", currency));
        // This tests for presence, so a count of 0 is still written, while an absent one leaves
        // the field out.
        if (impressionCount) details.Set("impressions", *impressionCount);
        EventJournal::Append("attribution", "ad_revenue", std::move(details));
    }

    Data _global = Data::Object();
    std::string _adid;
};

/// Nobody bids for a house card.
class LocalPrebid final : public IPrebidSdk {
    void Start(const PrebidConfig&) override {}
    void Request(const PrebidRequest&, std::function<void(const PrebidAnswer&)> callback) override {
        // The payload stays empty, so the error is all that the answer carries.
        callback({.error = PrebidError{3, "no fill"}});
    }
};

}  // namespace

// Each call makes new objects, so two sets have no session or loaded formats in common, though
// they write to the same journal.
OrswayProviders MakeLocalProviders() {
    return {.bridge = std::make_shared<LocalBridge>(),
            .analytics = std::make_shared<LocalAnalytics>(),
            .attribution = std::make_shared<LocalAttribution>(),
            .ads = std::make_shared<HouseAds>(),
            .prebid = std::make_shared<LocalPrebid>()};
}

}  // namespace fernwick
