#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "bake/frame/BakeContext.h"

namespace bake {

/// Turns one kind of recipe into standard files.
struct Baker {
    std::string folder;                ///< It takes the recipes in and below this folder of content/...
    std::string extension;             ///< ...that end in this, dot included.
    std::vector<std::string> sources;  ///< Its subfolders of tools/bake. A change to one bakes its recipes again.

    /// Runs on several threads at once. The same inputs must give the same bytes. Throws to reject the recipe.
    std::function<void(BakeContext&)> bake;
};

/// Define one at namespace scope beside each baker:
///
///     const BakerRegistration Registration({"sounds", ".json", {"sound"}, BakeSounds});
struct BakerRegistration {
    explicit BakerRegistration(Baker baker);
};

const std::vector<Baker>& RegisteredBakers();

/// A hash of a subfolder of tools/bake as it was compiled, or nothing if there is no such folder.
std::string_view SourceHash(std::string_view folder);

}  // namespace bake
