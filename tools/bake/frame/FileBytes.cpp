/*
 * Replaces files by way of a temporary, hashes bytes and checks relative paths.
 */
#include "bake/frame/FileBytes.h"

#include <fstream>

#include <unistd.h>
#include <xxhash.h>

namespace bake {

void ReplaceFile(const std::filesystem::path& path, std::string_view bytes) {
    std::filesystem::create_directories(path.parent_path());
    // The thread's id keeps two writers of one path apart. Staying in the same folder lets the
    // rename swap the file in one step.
    const std::string temporary = fmt::format("{}.{}.tmp", path.string(), gettid());
    std::ofstream file(temporary, std::ios::binary);
    file.write(bytes.data(), std::ssize(bytes));
    // Closing flushes, so a full disk shows in the check below, before the old file is replaced.
    file.close();
    if (!file) throw std::runtime_error("cannot write " + path.string());
    std::filesystem::rename(temporary, path);
}

std::string HashBytes(std::string_view bytes) {
    const XXH128_hash_t hash = XXH3_128bits(bytes.data(), bytes.size());
    return fmt::format("{:016x}{:016x}", hash.high64, hash.low64);
}

// Refuses ".." even in "a/../b", as well as "" and "a/", which name no file.
bool StaysInsideFolder(std::string_view path) {
    const std::filesystem::path parts(path);
    return parts.has_filename() && parts.is_relative() && path.find('\n') == path.npos &&
           std::ranges::none_of(parts, [](const auto& part) { return part == ".."; });
}

}  // namespace bake
