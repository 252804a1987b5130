/*
 * Chooses, loads and installs the remote configuration for a run. `RemoteConfigRoutine` asks the
 * server which document applies, unless the installation is flagged, and downloads it if the cache
 * does not hold it. Each candidate text goes through `Install`, which fills the shared `_document`
 * and the game's own values. The first text that parses ends the search, and its source is
 * reported as an event.
 */
#include "game/publisher/config/OrswayRemoteConfig.h"

#include "engine/platform/Preferences.h"
#include "game/publisher/OrswayKeys.h"
#include "game/publisher/OrswayManager.h"
#include "game/publisher/config/ConfigCache.h"
#include "game/publisher/config/OrswayServerManager.h"
#include "game/publisher/config/RemoteReader.h"
#include "game/publisher/events/FraudFilter.h"

namespace fernwick {

Routine OrswayRemoteConfig::RemoteConfigRoutine(IRemoteGameConfig* gameConfig) {
    _gameConfig = gameConfig;
    const ConfigCache cache(_kit.Info().gameId, _kit.Info().storeVersion);
    const OrswayServerManager server(_kit);

    std::string answer;
    if (!FraudFilter::IsFlagged()) co_await server.GetVersions(&answer);

    std::string document;
    if (AcceptAnswer(answer) && NeedsDownload(cache)) {
        Routine download = server.GetDocument(_answer.url, &document);
        co_await download;
    }

    // A skipped download leaves `document` empty, so a cached copy that is still current is
    // installed by `LoadLocalGameConfig` and reported as "cached".
    const std::string_view source = InstallDownloaded(document, cache) ? "remote" : LoadLocalGameConfig(cache);
    _kit.Events().SendEventAfterInit({"remote_config", std::string(source)});
}

bool OrswayRemoteConfig::AcceptAnswer(std::string_view json) {
    const std::optional<RemoteReader> reader = RemoteReader::Parse(json, "The versions answer");
    if (!reader) return false;
    _answer.Read(*reader);
    // These three are stored because `LoadLocalGameConfig` reads them back, even in a run where
    // the server has answered.
    Preferences::SetString(OrswayKeys::Country, _answer.country);
    Preferences::SetString(OrswayKeys::CountryCode, _answer.countryCode);
    Preferences::SetInt(OrswayKeys::Gdpr, _answer.gdpr);
    Preferences::Save();
    return true;
}

bool OrswayRemoteConfig::NeedsDownload(const ConfigCache& cache) {
    const ConfigCache::State state = cache.Check(_answer.url);
    // A copy that fails its hash is reported and then downloaded again, just like an outdated one.
    if (state == ConfigCache::State::Tampered) _kit.Events().SendEventAfterInit({"config_hash", "invalid"});
    return state != ConfigCache::State::Current;
}

bool OrswayRemoteConfig::InstallDownloaded(std::string_view json, const ConfigCache& cache) {
    // Installing comes first: the fraud check needs the new document's list, and a text that does
    // not parse must not replace the cached copy.
    if (!Install(json, "The downloaded remote configuration")) return false;
    _parsedEndTokens = _document.gameSettings.ParseLevelEndTokens();
    FraudFilter::CheckFraudInstallation(_document.gameInternalSettings.blockFraudEvents, _answer.country,
                                        _kit.Info().installStore);
    cache.EmbedConfig(json, _answer.url);
    return true;
}

std::string_view OrswayRemoteConfig::LoadLocalGameConfig(const ConfigCache& cache) {
    // Restored before `Install`, which picks the country tier by `_answer.country`.
    _answer.country = Preferences::GetString(OrswayKeys::Country);
    _answer.countryCode = Preferences::GetString(OrswayKeys::CountryCode);
    _answer.gdpr = Preferences::GetInt(OrswayKeys::Gdpr) == 1;
    if (Install(cache.ReadDownloaded().value_or(""), "The cached remote configuration")) return "cached";
    if (Install(cache.ReadShipped().value_or(""), "The shipped remote configuration")) return "shipped";
    return "default";
}

bool OrswayRemoteConfig::Install(std::string_view json, std::string_view what) {
    const std::optional<RemoteReader> read = RemoteReader::Parse(json, what);
    if (!read) return false;
    (*read)("game_config", *_gameConfig);
    _document.Read(*read);
    _localization.Setup(_document.localization);
    // Country before campaign, so the campaign tier prevails: if they give 20 and 10 seconds after
    // the start, 10 holds, and if the campaign gives none, 20 stays.
    _document.adsConfig.UpdateCountryTimeSettings(_answer.country);
    UpdateCampaignTimeSettings(_kit.Info().attribution.campaign);
    return true;
}

}  // namespace fernwick
