/*
 * Brings the publisher's kit up in a fixed order, then watches for the player leaving and coming
 * back. `Init` does the immediate part: it loads the settings, fills `_info` and attaches the
 * listeners. The waiting is left to `InitRoutine`, a coroutine that starts the session, the
 * partners and the reports once consent, advertising id and remote document are settled. The steps
 * share `_info` and the document, so earlier ones must fill what later ones read. Window events
 * feed `_timePause`, and a long enough absence opens a new session.
 */
#include "game/publisher/OrswayManager.h"

#include "engine/assets/Schema.h"
#include "engine/base/Strings.h"
#include "engine/platform/Device.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/WallClock.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Time.h"
#include "game/publisher/OrswayKeys.h"
#include "game/publisher/OrswaySavedSettings.h"
#include "game/publisher/config/ConfigCache.h"
#include "game/publisher/events/FraudFilter.h"
#include "game/publisher/local/LocalProviders.h"

namespace fernwick {
namespace {

// A player back after 119 s goes on in the same session; after 120 s a new one starts.
constexpr int64_t SecondsAwayForNewSession = 120;
constexpr const char* UnknownIdfa = "00000000-0000-0000-0000-000000000000";

std::string ReportedBundleId(const std::string& id) { return id.ends_with(".dev") ? Replaced(id, ".dev", "") : id; }

int64_t CurrentTimestampInSeconds() { return WallClock::UnixSeconds(); }

struct StringExtensions {
    /// "a1b2c3" as "a1:b2:c3".
    static std::string AddColons(std::string_view hex) {
        std::string pairs;
        // The first pair gets no colon before it. An odd length leaves a single digit at the end,
        // because `substr` stops where the text does: "abc" becomes "ab:c".
        for (size_t i = 0; i < hex.size(); i += 2) pairs.append(i == 0 ? "" : ":").append(hex.substr(i, 2));
        return pairs;
    }
};

}  // namespace

OrswayManager::OrswayManager() : _providers(MakeLocalProviders()) {}

void OrswayManager::Init(std::string_view gameId, IRemoteGameConfig& remoteConfig) {
    // `exchange` sets the flag and returns its old value, so a second call leaves before it can
    // attach the listeners again or start another routine.
    if (std::exchange(_initStarted, true)) return;
    _settings = *Assets::Load<OrswaySettings>("config/publisher/orsway");

    // The older file must be copied before `LoadInstallation`, which would otherwise find no
    // device id and store a new one; from then on the copy would be skipped.
    OrswaySavedSettings::LoadSettings();
    _info.LoadInstallation();
    _info.gameId = gameId;
    _info.bundleId = ReportedBundleId(_settings.bundleId);
    // The two versions start equal. `AdoptRemoteConfig` may change `appVersion` later, while
    // `storeVersion` stays and goes to the configuration cache.
    _info.appVersion = _info.storeVersion = Engine::Current().Version();
    _info.buildVersionCode = _providers.bridge->BuildVersionCode();
    _info.installStore = _providers.bridge->InstallStore();
    _info.deviceModel = Device::Model();
    _info.deviceOS = Device::OperatingSystem();
    // Comes after `appVersion` is set, because a first start records that version for good.
    _info.LoadFirstTimeInstallInfo();

    _exceptions.Attach();
    Engine::Current().OnWindowEvent.Add(this, &OrswayManager::OnWindowEvent);
    _providers.bridge->OnFcmToken.Add(this, [this](const std::string& token) {
        _events.SendEventAfterInit({"fcm_token", token});
    });
    StartRoutine(InitRoutine(&remoteConfig));
}

Routine OrswayManager::InitRoutine(IRemoteGameConfig* remoteConfig) {
    // Taken before the consent popup, so the reported load time includes the player's time to
    // answer it.
    const double startedAt = Time::Real();
    co_await AskForConsent();
    co_await CheckIdfa();

    _providers.analytics->PyrrinSetUserId(_info.deviceId);
    _providers.analytics->PyrrinCustomKey("app_init", "");
    co_await _remoteConfig.RemoteConfigRoutine(remoteConfig);
    _providers.analytics->PyrrinCustomKey("remote_config_init", "");

    // From here on the steps read the document, so none of them may move above the wait for it.
    AdoptRemoteConfig();
    StartSession();
    StartPartners();
    ConfigCache(_info.gameId, _info.storeVersion).DeleteOtherVersions();

    _initialized = true;
    ReportStart(Time::Real() - startedAt);
    _ping.Start();
    if (Document().gameInternalSettings.offlineTimeEnabled) _offlineTime.StartTracking();
}

Routine OrswayManager::AskForConsent() {
    // Listens before the popup is shown, so that an answer given at once is not missed. A status
    // other than "Done" is stored but keeps the loop waiting.
    _providers.bridge->HestrelCMPCallback.Add(this,
                                              [this](const std::string& status) { _hestrelCMPPopupStatus = status; });
    _providers.bridge->ShowHestrelCMPPopup();
    while (_hestrelCMPPopupStatus != "Done") co_await NextFrame();
}

Routine OrswayManager::CheckIdfa() {
    _providers.bridge->DetermineAdvertisingInfo();
    // The bridge gets at least one frame after the request before it is first asked whether it is
    // still checking.
    do {
        co_await NextFrame();
    } while (_providers.bridge->IsCheckingIdfa());
    _info.deviceIDFA = _providers.bridge->Idfa().value_or(UnknownIdfa);
}

void OrswayManager::AdoptRemoteConfig() {
    if (!Document().version.empty()) _info.appVersion = Document().version;
    _info.liveVersion = Document().gameSettings.liveVersion;
    _info.country = _remoteConfig.Answer().country;
    _info.countryCode = _remoteConfig.Answer().countryCode;
}

void OrswayManager::StartPartners() {
    const OrswayGameSettings& partners = Document().gameSettings;
    // An empty id in the document leaves that partner off. The `velloc_init` key is set either
    // way, so it marks the step as passed, not the partner as started.
    if (!partners.vellocId.empty()) _attribution.Init();
    _providers.analytics->PyrrinCustomKey("velloc_init", "");
    if (!partners.lindethId.empty()) _providers.bridge->InitializeLindeth();
    if (Document().gameInternalSettings.notificationEnabled &&
        Preferences::GetInt(OrswayKeys::Level) >= partners.notificationLevelShow) {
        _providers.analytics->QuorvelNotifications();
    }
    _ads.Init();
}

void OrswayManager::ReportStart(double loadSeconds) {
    _providers.analytics->PyrrinCustomKey("app_start", _info.deviceId);
    // A load of 2.5 s is reported as "Load time: 2500ms", after the kit's version.
    _events.SendEvent({"app_start", fmt::format("{}; Load time: {}ms", OrswayVersion, int(loadSeconds * 1000))});
    _providers.analytics->PyrrinCustomKey("app_store", _info.installStore);
    _events.SendEvent({.name = "app_store", .context = _info.installStore, .batchMode = false});
    _events.SendEvent({.name = "app_signature",
                       .context = StringExtensions::AddColons(_providers.bridge->AppSignatureHash()),
                       .batchMode = false});

    _events.SendEventAfterInit({"ads_timing_config", Document().adsConfig.statusOfAdsTimeConfig});
    if (!Document().gameSettings.deeplinkScheme.empty()) ReportDeepLinks();
    if (_remoteConfig.IsGdprForEurope()) {
        _events.SendEvent({"iabtcf_purposeconsents", _providers.bridge->IabTcfPurposeConsents()});
    }
}

void OrswayManager::ReportDeepLinks() {
    const auto report = [this](const std::string& link) { _events.SendEventAfterInit({"deeplink", link}); };
    _providers.bridge->OnDeepLink.Add(this, report);
    // The listener reports links that arrive from now on; the one that launched the game has to be
    // asked for.
    if (const std::string link = _providers.bridge->LaunchUrl(); !link.empty()) report(link);
}

void OrswayManager::SendAttribution(const InstallAttribution& attribution) {
    _info.attribution = attribution;
    _info.attribution.Save();
}

void OrswayManager::LogGameLoadTime() {
    if (std::exchange(_isLoadTimeAlreadySent, true)) return;
    // Counts from the start of the process, not from `Init`, in whole seconds: a process started
    // at 1000.6 counts from 1001, so at 1005 the result is 4.
    const int64_t seconds = CurrentTimestampInSeconds() - std::llround(WallClock::ProcessStart());
    _providers.analytics->PyrrinCustomKey("game_start", "");
    _events.SendEvent(
        {"game_start", fmt::format(R"({{"load_time": "{}","session_nr": "{}"}})", seconds, _info.gameStartCount)});
}

void OrswayManager::StartSession() {
    _providers.bridge->Init(_settings.appToken, _info.gameId);
    _info.sessionId = _providers.bridge->SessionId();
}

void OrswayManager::OnWindowEvent(const WindowEvent& event) {
    if (const auto* focus = std::get_if<FocusEvent>(&event)) {
        if (focus->focused) return OnReturn();
        _timePause = CurrentTimestampInSeconds();
    } else if (const auto* suspend = std::get_if<SuspendEvent>(&event); suspend && suspend->suspended) {
        _timePause = CurrentTimestampInSeconds();
        // A suspended program may be ended by the system without another event, so this may be the
        // last chance to save.
        Preferences::Save();
    }
}

void OrswayManager::OnReturn() {
    // `_timePause` stays empty until the player first looks away, so gaining focus at launch opens
    // no second session.
    if (!_timePause || CurrentTimestampInSeconds() - *_timePause < SecondsAwayForNewSession) return;
    StartSession();
    if (!FraudFilter::IsFlagged()) _events.SendEvent({"app_start"});
}

}  // namespace fernwick
