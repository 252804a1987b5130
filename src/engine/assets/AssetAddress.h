#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/assets/Data.h"

namespace engine {

/// "models/props/bottle#cap": a file below the content folder without its extension, and optionally a part of it.
struct AssetAddress {
    std::string path;
    std::string part;

    /// Throws `ContentError` for an address that would lead out of the content folder.
    static AssetAddress Parse(std::string_view text);
    std::string ToString() const { return part.empty() ? path : path + "#" + part; }

    /// The first file that exists with one of these extensions (".glb"), authored before baked.
    std::optional<std::filesystem::path> TryLocate(std::initializer_list<std::string_view> extensions) const;
    /// Throws `ContentError` when there is none.
    std::filesystem::path Locate(std::initializer_list<std::string_view> extensions) const;

    /// The JSON file, or the member of it that `part` names.
    Data Document() const;
};

}  // namespace engine
