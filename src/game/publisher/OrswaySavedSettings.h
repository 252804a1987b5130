#pragma once

#include "game/publisher/OrswayInfo.h"

namespace fernwick {

/// What older versions of the kit kept in a file of their own, before it moved to the preferences.
struct OrswaySavedSettings {
    std::string deviceId;
    InstallAttribution attribution;
    float offlineTime = 0;
    int level = 0;
    int stage = 0;
    bool trackingPopupShown = false;
    bool registeredSKAD = false;

    /// Copies that file into the preferences, unless they already hold a device id. The file stays where it is.
    static void LoadSettings();
};

}  // namespace fernwick
