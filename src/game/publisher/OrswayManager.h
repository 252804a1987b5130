#pragma once

#include <optional>

#include "engine/platform/WindowEvent.h"
#include "engine/scene/System.h"
#include "game/core/Game.h"
#include "game/publisher/OrswayInfo.h"
#include "game/publisher/OrswaySettings.h"
#include "game/publisher/ads/OrswayAds.h"
#include "game/publisher/attribution/OrswayAttribution.h"
#include "game/publisher/config/OrswayRemoteConfig.h"
#include "game/publisher/events/OrswayDebug.h"
#include "game/publisher/events/OrswayOfflineManager.h"
#include "game/publisher/events/OrswayPlatformManager.h"
#include "game/publisher/events/SessionPing.h"
#include "game/publisher/providers/OrswayProviders.h"

namespace fernwick {

/// Owns the parts of the publisher's kit and starts them in order: consent, advertising id, remote configuration,
/// then everything else. The game talks to `Orsway` instead; the parts reach each other through this.
class OrswayManager final : public System {
public:
    static constexpr std::string_view OrswayVersion = "26072026";

    static OrswayManager& Instance() { return GetSystem<OrswayManager>(); }

    OrswayManager();

    /// Only the first call counts. The game's values must outlive the kit.
    void Init(std::string_view gameId, IRemoteGameConfig& remoteConfig);
    bool Initialized() const { return _initialized; }

    /// Sends how long the game took to reach its first screen, once in a run.
    void LogGameLoadTime();
    /// Keeps where this installation came from, for this run and the next.
    void SendAttribution(const InstallAttribution& attribution);

    const OrswaySettings& Settings() const { return _settings; }
    /// The local ones, unless they are replaced before `Init`.
    OrswayProviders& Providers() { return _providers; }
    OrswayInfo& Info() { return _info; }
    OrswayRemoteConfig& RemoteConfig() { return _remoteConfig; }
    const OrswayRemoteJSONConfig& Document() const { return _remoteConfig.Document(); }
    OrswayPlatformManager& Events() { return _events; }
    OrswayAds& Ads() { return _ads; }
    SessionPing& Ping() { return _ping; }
    OrswayDebug& Exceptions() { return _exceptions; }

private:
    Routine InitRoutine(IRemoteGameConfig* remoteConfig);
    Routine AskForConsent();
    Routine CheckIdfa();
    void AdoptRemoteConfig();
    void StartPartners();
    void ReportStart(double loadSeconds);
    void ReportDeepLinks();

    void StartSession();
    void OnWindowEvent(const WindowEvent& event);
    void OnReturn();

    OrswaySettings _settings;
    OrswayProviders _providers;
    OrswayInfo _info;

    OrswayPlatformManager _events{*this};
    OrswayRemoteConfig _remoteConfig{*this};
    OrswayAttribution _attribution{*this};
    OrswayAds _ads{*this};
    SessionPing _ping{*this};
    OrswayOfflineManager _offlineTime{*this};
    OrswayDebug _exceptions{*this};

    bool _initStarted = false;
    bool _initialized = false;
    bool _isLoadTimeAlreadySent = false;
    std::string _hestrelCMPPopupStatus;
    std::optional<int64_t> _timePause;  ///< Unix seconds at which the player last looked away.
};

}  // namespace fernwick
