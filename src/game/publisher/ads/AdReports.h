#pragma once

#include <optional>

#include "game/publisher/events/OrswayPlatformManager.h"
#include "game/publisher/providers/AdInfo.h"

/// The events and contexts that describe advertisements. The publisher's dashboards read them as they are, so numbers
/// stay in quotes where they have always been.
namespace fernwick::AdReports {

/// "int", "rew" or "banner": the word for a format in an event's name.
std::string_view Prefix(AdFormat format);

/// An urgent event that names the advertisement's network and revenue.
OrswayEvent AdEvent(std::string name, const AdInfo& ad, std::string context, std::string placement = {});

std::string LoadContext(const AdInfo& ad, std::optional<std::string> reviewCreativeId = std::nullopt);
std::string ImpressionContext(const AdInfo& ad, std::string_view placement, std::optional<float> duration = {});
std::string ErrorContext(const AdError& error, bool quoteLatency = false);
std::string WaterfallContext(const Waterfall& waterfall);

}  // namespace fernwick::AdReports
