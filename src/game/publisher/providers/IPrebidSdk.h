#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "game/core/Game.h"
#include "game/publisher/providers/AdInfo.h"

namespace fernwick {

struct PrebidConfig {
    std::string appId;
    bool useGeolocation = true;
    std::vector<std::string> mraidVersions{"1.0", "2.0", "3.0"};  ///< The rich-media versions that we can show.
};

struct PrebidRequest {
    AdFormat format = AdFormat::Interstitial;
    std::string slot;
    Vec2i size;  ///< Zero for any size.
};

struct PrebidError {
    int code = 0;
    std::string message;
};

struct PrebidAnswer {
    std::string payload;  ///< The bid or the error, in a form that only the advertisement provider understands.
    std::optional<PrebidError> error;
};

/// The library that fetches a bid ahead of each load. It calls back on the main thread, at once or later.
class IPrebidSdk {
public:
    virtual ~IPrebidSdk() = default;

    virtual void Start(const PrebidConfig& config) = 0;
    virtual void Request(const PrebidRequest& request, std::function<void(const PrebidAnswer&)> callback) = 0;
};

}  // namespace fernwick
