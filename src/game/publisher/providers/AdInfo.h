#pragma once

#include <string>
#include <vector>

namespace fernwick {

enum class AdFormat { Interstitial, Rewarded, Banner };

/// What one network said when it was asked for an advertisement.
struct NetworkResponse {
    std::string networkName;
    std::string loadState;
    int latency = 0;  ///< Milliseconds.
    std::string errorCode;
    std::string errorMessage;
};

/// The networks that were asked, in order.
struct Waterfall {
    std::string name;
    int latency = 0;  ///< Milliseconds.
    std::vector<NetworkResponse> responses;
};

struct AdInfo {
    AdFormat format = AdFormat::Interstitial;
    std::string adUnitId;
    std::string networkName;
    std::string networkPlacement;
    std::string placement;
    std::string creativeId;
    double revenue = 0;  ///< US dollars.
    Waterfall waterfall;
};

struct AdError {
    std::string description;
    Waterfall waterfall;
};

}  // namespace fernwick
