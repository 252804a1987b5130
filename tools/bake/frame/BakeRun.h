#pragma once

#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "bake/frame/Baker.h"

namespace bake {

struct BakeSettings {
    std::filesystem::path content;
    std::filesystem::path out;
    std::filesystem::path cache;
    std::vector<std::string> only;  ///< Bakes only recipes whose path starts with one of these; all, if empty.
    unsigned threads = 4;
    bool force = false;  ///< Ignores earlier results.

    /// Hears a line for each recipe that had to be baked, one at a time.
    std::function<void(std::string_view line)> onProgress;
};

struct BakeReport {
    int recipes = 0;
    int baked = 0;    ///< Recipes for which no earlier result held.
    int written = 0;  ///< Files that changed.
    int removed = 0;  ///< Files that no recipe makes any longer.
    std::vector<std::string> errors;
};

/// Brings the output folder up to date with the recipes. Files whose names start with an underscore are libraries,
/// which only other recipes read. A bad recipe is reported and does not hold up the others.
BakeReport RunBake(const BakeSettings& settings, std::span<const Baker> bakers);

}  // namespace bake
