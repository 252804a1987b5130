#pragma once

#include <string>

#include "engine/assets/Asset.h"
#include "game/core/Game.h"

namespace fernwick {

/// What a build must be told about its publisher. With everything empty, nothing leaves the machine.
struct OrswaySettings {
    static void Describe(Schema<OrswaySettings>& schema);

    std::string bundleId;   ///< The application's identifier; one that ends in ".dev" is reported without it.
    std::string serverUrl;  ///< Base address of the configuration server, ending in a slash.
    std::string appToken;   ///< Sent to that server as the bearer token.
    std::string adSdkKey;   ///< For the advertisement provider.

    std::string storePageUrl;           ///< The store's details page, to which "?id=" and the identifier are added.
    std::string gdprTermOfUseLink;      ///< For when the remote document names no page.
    std::string gdprPrivacyPolicyLink;  ///< For when the remote document names no page.

    float requestTimeout = 2;  ///< Seconds for each of the two requests that the splash waits for.
};

}  // namespace fernwick
