/*
 * Every test that uses these folders gets its own set under one temporary folder, writes recipes
 * with Put and reads results back with Baked.
 */
#pragma once

#include <filesystem>

#include "bake/frame/BakeRun.h"
#include "bake/frame/FileBytes.h"
#include "engine/platform/Files.h"
#include "support/TemporaryFolder.h"

namespace bake::test {

/// Scratch folders for content, output and cache.
class BakeFolder {
public:
    void Put(const std::string& path, std::string_view text) const { ReplaceFile(settings.content / path, text); }
    std::optional<std::string> Baked(const std::string& path) const { return engine::Files::Read(settings.out / path); }

private:
    // Must stay above root and settings: members are initialised in declaration order, and both
    // paths derive from this one.
    engine::test::TemporaryFolder _scratch;

public:
    const std::filesystem::path root = _scratch.Path();
    BakeSettings settings{.content = root / "content", .out = root / "baked", .cache = root / "cache"};
};

}  // namespace bake::test
