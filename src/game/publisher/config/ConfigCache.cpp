#include "game/publisher/config/ConfigCache.h"

#include "engine/assets/AssetAddress.h"
#include "engine/base/Log.h"
#include "engine/platform/Digest.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "game/core/Game.h"
#include "game/publisher/OrswayKeys.h"

namespace fernwick {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view FilePrefix = "GameConfig_";
constexpr const char* ShippedFolder = "config/publisher/";

}  // namespace

ConfigCache::ConfigCache(std::string_view gameId, std::string version)
    : _version(std::move(version)), _fileName(fmt::format("{}{}_{}", FilePrefix, gameId, _version)) {}

ConfigCache::State ConfigCache::Check(std::string_view url) const {
    const std::optional<std::string> document = ReadCopy();
    if (!document || url != Preferences::GetString(OrswayKeys::ConfigUrl)) return State::Outdated;
    if (ComputeHash(*document) == Preferences::GetString(OrswayKeys::ConfigHash)) return State::Current;
    ReportTampered();
    return State::Tampered;
}

std::optional<std::string> ConfigCache::ReadDownloaded() const {
    std::optional<std::string> document = ReadCopy();
    const std::string hash = Preferences::GetString(OrswayKeys::ConfigHash);
    if (document && !hash.empty() && hash != ComputeHash(*document)) {
        ReportTampered();
        return std::nullopt;
    }
    return document;
}

std::optional<std::string> ConfigCache::ReadCopy() const {
    std::optional<std::string> document = Files::Read(File(), MaxDocumentSize);
    if (!document && Files::Exists(File()) && !std::exchange(_reportedUnreadable, true)) {
        Log::Warning("[Orsway] The cached remote configuration {} is no file of at most {} bytes, and is not used",
                     _fileName, MaxDocumentSize);
    }
    return document;
}

void ConfigCache::ReportTampered() const {
    if (!std::exchange(_reportedTampered, true)) {
        Log::Warning("[Orsway] The cached remote configuration {} does not match its hash, and is not used", _fileName);
    }
}

std::optional<std::string> ConfigCache::ReadShipped() const {
    std::optional<fs::path> file = AssetAddress{ShippedFolder + _fileName}.TryLocate({".json"});
    // A new version number must not leave the game without its document, and so without its rewards.
    if (!file) file = AssetAddress{ShippedFolder + std::string("game_config")}.TryLocate({".json"});
    return file ? Files::Read(*file) : std::nullopt;
}

void ConfigCache::EmbedConfig(std::string_view document, const std::string& url) const {
    // The document and the preferences are two files, and a kill can fall between them. Until both are written the
    // stored hash and address are none, so that whichever document is on disk then is read without a comparison and
    // downloaded again, rather than taken for one tampered with and left unused.
    Preferences::Delete(OrswayKeys::ConfigHash);
    Preferences::Delete(OrswayKeys::ConfigUrl);
    Preferences::Flush();
    // The address is stored last: stored sooner, one failure would pass the old document off as the new one for good.
    if (!Files::WriteAtomically(File(), document)) return;
    Preferences::SetString(OrswayKeys::ConfigHash, ComputeHash(document));
    Preferences::SetString(OrswayKeys::ConfigUrl, url);
    Preferences::Save();
}

void ConfigCache::DeleteOtherVersions() const {
    Files::RemoveLeftovers(File());
    try {
        for (const fs::directory_entry& entry : fs::directory_iterator(Paths::DataFolder())) {
            const std::string name = entry.path().filename();
            if (name.starts_with(FilePrefix) && name.find(_version) == name.npos) Files::Delete(entry);
        }
    } catch (const fs::filesystem_error& error) {
        Log::Info("[Orsway] GameConfig problem: {}", error.what());
    }
}

std::string ConfigCache::ComputeHash(std::string_view content) { return Md5Hex(content); }

fs::path ConfigCache::File() const { return Paths::DataFolder() / _fileName; }

}  // namespace fernwick
