#pragma once

#include <memory>

#include "game/publisher/providers/IAdMediation.h"
#include "game/publisher/providers/IAnalyticsSdk.h"
#include "game/publisher/providers/IAttributionSdk.h"
#include "game/publisher/providers/IPlatformBridge.h"
#include "game/publisher/providers/IPrebidSdk.h"

namespace fernwick {

/// The kit's outer edge: what a port to another store or device replaces.
struct OrswayProviders {
    std::shared_ptr<IPlatformBridge> bridge;
    std::shared_ptr<IAnalyticsSdk> analytics;
    std::shared_ptr<IAttributionSdk> attribution;
    std::shared_ptr<IAdMediation> ads;
    std::shared_ptr<IPrebidSdk> prebid;
};

}  // namespace fernwick
