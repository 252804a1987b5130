#pragma once

#include <string>

namespace fernwick {

/// How this installation found the game. It is kept between runs and goes out with every event.
struct InstallAttribution {
    std::string source;
    std::string campaign;
    std::string creative;
    std::string tracker;
    std::string externalDeviceId;
    std::string sourceAppId;

    static InstallAttribution Load();
    void Save() const;
};

/// Who is playing what, and where. It is final once the kit is initialised, but for the session and the attribution.
struct OrswayInfo {
    std::string gameId;
    std::string bundleId;
    std::string storeVersion;  ///< The version that this program was built as.
    std::string appVersion;    ///< The same, unless the remote document names another.
    std::string buildVersionCode;
    std::string liveVersion;
    std::string installStore;

    std::string deviceId;
    std::string deviceIDFA;
    std::string deviceModel;
    std::string deviceOS;
    std::string country;
    std::string countryCode;

    std::string sessionId;
    int gameStartCount = 0;        ///< This start included.
    int firstGameInstallTime = 0;  ///< Unix seconds.
    std::string firstGameInstallAppVersion;
    InstallAttribution attribution;

    /// Counts this start, and makes up a device id on the first.
    void LoadInstallation();
    /// Records the version and the time of the first start, unless an earlier start has.
    void LoadFirstTimeInstallInfo();
};

}  // namespace fernwick
