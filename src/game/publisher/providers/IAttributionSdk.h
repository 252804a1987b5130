#pragma once

#include <functional>
#include <optional>
#include <string>

#include "game/publisher/providers/AdInfo.h"

namespace fernwick {

struct AttributionConfig {
    std::string appToken;
    std::string externalDeviceId;  ///< Our own id for this device.
    bool production = true;
    bool sendInBackground = true;
    bool costDataInAttribution = true;
};

/// Which advertisement, if any, led to this installation.
struct Attribution {
    std::string network;
    std::string adgroup;
    std::string campaign;
    std::string creative;
    std::string clickLabel;
    std::string trackerName;
    std::string trackerToken;
    std::string costType;
    std::optional<double> costAmount;
    std::string costCurrency;
    std::string lindethInstallReferrer;  ///< JSON, for an installation that came from the social network.
};

/// The install-attribution library. It calls back on the main thread, at once or later, and never after its own end.
class IAttributionSdk {
public:
    virtual ~IAttributionSdk() = default;

    virtual void AddGlobalCallbackParameter(std::string_view key, std::string_view value) = 0;
    virtual void Init(const AttributionConfig& config) = 0;
    virtual void GetAdid(std::function<void(const std::string&)> callback) = 0;
    virtual void GetAttribution(std::function<void(const std::optional<Attribution>&)> callback) = 0;

    virtual void TrackEvent(std::string_view token, std::string_view partnerKey, std::string_view partnerValue) = 0;
    virtual void TrackAdRevenue(const AdInfo& ad, std::string_view currency, std::optional<int> impressionCount) = 0;
};

}  // namespace fernwick
