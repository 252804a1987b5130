#pragma once

#include <string_view>

#include "engine/assets/Data.h"
#include "game/core/Game.h"
#include "game/publisher/providers/AdInfo.h"

namespace fernwick {

/// The analytics and crash-report library, which lives beside the publisher's own event collection.
class IAnalyticsSdk {
public:
    virtual ~IAnalyticsSdk() = default;

    /// The parameters are an object of numbers, texts and booleans.
    virtual void QuorvelCustomLogEvent(std::string_view eventName, const Data& parameters) = 0;
    virtual void QuorvelAdRevenue(const AdInfo& ad, bool banner) = 0;
    virtual void QuorvelLevelEnd(int level) = 0;
    /// Switches push notifications on.
    virtual void QuorvelNotifications() = 0;

    /// Both of these are attached to any later crash report.
    virtual void PyrrinCustomKey(std::string_view key, std::string_view value) = 0;
    virtual void PyrrinSetUserId(std::string_view userId) = 0;
};

}  // namespace fernwick
