#pragma once

#include <span>

#include "engine/scene/routines/Routine.h"
#include "game/core/Game.h"
#include "game/publisher/config/IRemoteGameConfig.h"
#include "game/publisher/config/OrswayRemoteJSONConfig.h"

namespace fernwick {

class ConfigCache;
class OrswayManager;

/// Puts the best configuration that can be had in place: the server's, else the last one downloaded, else the one that
/// was shipped, else the built-in values.
class OrswayRemoteConfig {
public:
    explicit OrswayRemoteConfig(OrswayManager& kit) : _kit(kit) {}

    /// Always ends, within two request time-outs.
    Routine RemoteConfigRoutine(IRemoteGameConfig* gameConfig);

    /// With the player's country and campaign tiers applied.
    const OrswayRemoteJSONConfig& Document() const { return _document; }
    /// When the server did not answer, the country and the consent region are those that it last gave.
    const RemoteConfigResponse& Answer() const { return _answer; }
    OrswayLocalization& Localization() { return _localization; }
    /// Empty unless the document was downloaded in this run.
    std::span<const LevelEndToken> GetParsedTokens() const { return _parsedEndTokens; }

    bool IsGdprEnabled() const { return _document.gameInternalSettings.gdprEnabled; }
    /// Whether the server places the player where a consent law holds.
    bool IsGdprForEurope() const { return _answer.gdpr; }
    bool IsNotUserConsentSet() const { return IsGdprEnabled() && IsGdprForEurope(); }

    void UpdateCampaignTimeSettings(std::string_view campaign) {
        _document.adsConfig.UpdateCampaignTimeSettings(campaign);
    }

private:
    /// False when the text is no answer.
    bool AcceptAnswer(std::string_view json);
    bool NeedsDownload(const ConfigCache& cache);
    bool InstallDownloaded(std::string_view json, const ConfigCache& cache);
    /// Where the document came from: "cached", "shipped", or "default" for none.
    std::string_view LoadLocalGameConfig(const ConfigCache& cache);
    /// False, with nothing changed, when the text is no document. `what` names the text in the log.
    bool Install(std::string_view json, std::string_view what);

    OrswayManager& _kit;
    IRemoteGameConfig* _gameConfig = nullptr;
    OrswayRemoteJSONConfig _document;
    RemoteConfigResponse _answer;
    OrswayLocalization _localization;
    std::vector<LevelEndToken> _parsedEndTokens;
};

}  // namespace fernwick
