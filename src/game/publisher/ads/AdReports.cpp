/*
 * Turns what the advertisement provider reports into events and into JSON text for their contexts.
 * `AdEvent` wraps a context that its caller hands in, while the other builders produce such texts.
 * Load and impression contexts share `AddCreative`, so both describe an advertisement with the
 * same keys.
 */
#include "game/publisher/ads/AdReports.h"

#include "engine/base/Math.h"
#include "game/core/Game.h"

namespace fernwick {
namespace {

void AddCreative(Data& context, const AdInfo& ad, const std::optional<std::string>& reviewCreativeId) {
    context.Set("network", ad.networkName)
        .Set("ad_unit_identifier", ad.adUnitId)
        .Set("network_placement", ad.networkPlacement)
        .Set("creative_identifier", ad.creativeId);
    // Without an id the key is left out altogether, as it is in impression contexts.
    if (reviewCreativeId) context.Set("ad_review_creative_id", *reviewCreativeId);
    // Scales the revenue of one impression by 100 and by 1000, so 0.0025 is written as "250".
    // Fifteen significant digits hide the rounding noise of a double.
    context.Set("ad_info_placement", ad.placement).Set("revenue_cpm", fmt::format("{:.15g}", ad.revenue * 100 * 1000));
}

}  // namespace

std::string_view AdReports::Prefix(AdFormat format) {
    // A format that is neither interstitial nor rewarded counts as a banner.
    return format == AdFormat::Interstitial ? "int" : format == AdFormat::Rewarded ? "rew" : "banner";
}

OrswayEvent AdReports::AdEvent(std::string name, const AdInfo& ad, std::string context, std::string placement) {
    // `revenue` goes into the event as it came, unlike the scaled figure in the contexts.
    return {.name = std::move(name),
            .context = std::move(context),
            .placement = std::move(placement),
            .adNetwork = ad.networkName,
            .networkPlacementId = ad.networkPlacement,
            .revenue = ad.revenue,
            .batchMode = false};
}

std::string AdReports::LoadContext(const AdInfo& ad, std::optional<std::string> reviewCreativeId) {
    Data context;
    context.Set("waterfall_info_name", ad.waterfall.name);
    context.Set("waterfall_info_latency", std::to_string(ad.waterfall.latency));
    AddCreative(context, ad, reviewCreativeId);
    return context.ToString();
}

std::string AdReports::ImpressionContext(const AdInfo& ad, std::string_view placement, std::optional<float> duration) {
    Data context;
    context.Set("placement", placement);
    AddCreative(context, ad, std::nullopt);
    // Rounded to a whole number and quoted: 29.6 becomes "30".
    if (duration) context.Set("duration", std::to_string(RoundToInt(*duration)));
    return context.ToString();
}

std::string AdReports::ErrorContext(const AdError& error, bool quoteLatency) {
    const int latency = error.waterfall.latency;
    // A latency of 350 is written as "350" or as a bare 350, as the caller chooses.
    return Data::Object()
        .Set("error_info", error.description)
        .Set("waterfall_info_name", error.waterfall.name)
        .Set("waterfall_info_latency", quoteLatency ? Data(std::to_string(latency)) : Data(latency))
        .ToString();
}

std::string AdReports::WaterfallContext(const Waterfall& waterfall) {
    // Created as an array at once, so that a waterfall without responses still gives an empty
    // list.
    Data responses = Data::Array();
    for (const NetworkResponse& response : waterfall.responses) {
        responses.Push(Data::Object()
                           .Set("network_name", response.networkName)
                           .Set("ad_load_state", response.loadState)
                           .Set("latency", std::to_string(response.latency))
                           .Set("error_code", response.errorCode)
                           .Set("error_message", response.errorMessage));
    }
    return responses.ToString();
}

}  // namespace fernwick
