/*
 * Hashes files and converts between content paths and absolute ones, taking the parent of the
 * program's folder as the root.
 */
#include "game/core/utilities/FileUtilities.h"

#include <fmt/format.h>

#include "engine/platform/Digest.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "game/core/Game.h"

namespace fernwick::Utilities {

std::string GetMD5ChecksumFromFile(const std::filesystem::path& file) {
    const std::optional<std::string> bytes = Files::Read(file);
    if (!bytes) throw std::runtime_error(fmt::format("Cannot read {}", file.string()));
    return Md5Hex(*bytes);
}

std::string GetGlobalAssetPath(std::string_view localAssetPath) {
    return (Paths::ProgramFolder().parent_path() / localAssetPath).string();
}

std::string GetAssetLocalPath(std::string_view path) {
    // The last "/content/" counts, and the `+ 1` below drops its leading slash:
    // "/a/content/b.json" gives "content/b.json". A path that is already local, such as
    // "content/b.json", has no slash there and throws.
    const size_t content = path.rfind("/content/");
    if (content == std::string_view::npos) throw std::invalid_argument(fmt::format("{} is not content", path));
    return std::string(path.substr(content + 1));
}

}  // namespace fernwick::Utilities
