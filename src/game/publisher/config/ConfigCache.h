#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace fernwick {

/// The copies of the remote document that are on this machine: the last one downloaded, and the one that was shipped.
class ConfigCache {
public:
    enum class State { Current, Outdated, Tampered };

    ConfigCache(std::string_view gameId, std::string version);

    /// Whether the downloaded copy is still what the server keeps at this address.
    State Check(std::string_view url) const;
    /// Nothing when there is none, or when it does not match its hash.
    std::optional<std::string> ReadDownloaded() const;
    std::optional<std::string> ReadShipped() const;

    void Store(std::string_view document, const std::string& url) const;
    void DeleteOtherVersions() const;

private:
    std::filesystem::path File() const;

    /// Logs, once, that the downloaded copy does not match its hash.
    void ReportTampered() const;

    std::string _version;
    std::string _fileName;
    mutable bool _reportedTampered = false;
};

}  // namespace fernwick
