#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace fernwick {

/// The copies of the remote document that are on this machine: the last one downloaded, and the one that was shipped.
class ConfigCache {
public:
    enum class State { Current, Outdated, Tampered };

    /// Far above any real document, and small enough to be read within a frame or two: the server's answers are cut
    /// off there, so a copy on this machine that is larger was never stored by the game.
    static constexpr size_t MaxDocumentSize = 512 << 10;

    ConfigCache(std::string_view gameId, std::string version);

    /// Whether the downloaded copy is still what the server keeps at this address.
    State Check(std::string_view url) const;
    /// Nothing when there is none, or when it does not match its hash.
    std::optional<std::string> ReadDownloaded() const;
    std::optional<std::string> ReadShipped() const;

    void EmbedConfig(std::string_view document, const std::string& url) const;
    void DeleteOtherVersions() const;

private:
    /// The stored companion of a document, by which a copy altered on disk is known.
    static std::string ComputeHash(std::string_view content);
    std::filesystem::path File() const;

    /// The downloaded copy, if it is a regular file of at most `MaxDocumentSize`; logs, once, one that is not.
    std::optional<std::string> ReadCopy() const;
    /// Logs, once, that the downloaded copy does not match its hash.
    void ReportTampered() const;

    std::string _version;
    std::string _fileName;
    mutable bool _reportedTampered = false;
    mutable bool _reportedUnreadable = false;
};

}  // namespace fernwick
