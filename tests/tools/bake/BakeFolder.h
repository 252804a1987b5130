#pragma once

#include <cstdlib>
#include <filesystem>

#include "bake/frame/BakeRun.h"
#include "bake/frame/FileBytes.h"

namespace bake::test {

/// Scratch folders for content, output and cache.
class BakeFolder {
public:
    BakeFolder() {
        std::string pattern = std::filesystem::temp_directory_path() / "bake-XXXXXX";
        root = mkdtemp(pattern.data());
        settings = {.content = root / "content", .out = root / "baked", .cache = root / "cache"};
    }
    BakeFolder(const BakeFolder&) = delete;
    ~BakeFolder() { std::filesystem::remove_all(root); }

    void Put(const std::string& path, std::string_view text) const { ReplaceFile(settings.content / path, text); }
    std::optional<std::string> Baked(const std::string& path) const { return ReadFileBytes(settings.out / path); }

    std::filesystem::path root;
    BakeSettings settings;
};

}  // namespace bake::test
