#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "bake/frame/BakeContext.h"

namespace bake {

/// Files by path, each with the hash of its bytes.
using FileHashes = std::map<std::string, std::string>;

std::string FormatFileHashes(const FileHashes& files);
FileHashes ParseFileHashes(std::string_view text);

/// Remembers what recipes baked to, by the contents of everything they read, so that checkouts and branches share
/// their results. Any number of threads and processes may use one folder, and it may be deleted at any time.
///
/// What a recipe reads is known only after baking it. So a key, which covers the baker and the recipe, leads to
/// several results, each listing the inputs that it holds for.
class ResultCache {
public:
    ResultCache(std::filesystem::path folder, std::filesystem::path content);

    /// The hash of an input as it was when first asked for in this run.
    std::string InputHash(const std::string& path);

    std::optional<FileHashes> Find(const std::string& key);
    std::optional<std::string> Fetch(const std::string& hash) const;
    void Store(const std::string& key, const BakeContext& baked);

    /// Drops what has not been written for a month.
    void Trim() const;

private:
    std::string CurrentHash(const std::string& path) const;

    std::filesystem::path _folder;
    std::filesystem::path _content;
    std::mutex _mutex;
    FileHashes _inputs;
};

}  // namespace bake
