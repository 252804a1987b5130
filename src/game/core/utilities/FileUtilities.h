#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace fernwick::Utilities {

/// Texts are UTF-8 already, so these two only copy.
inline std::vector<uint8_t> GetBytes(std::string_view text) { return {text.begin(), text.end()}; }
inline std::string GetString(std::span<const uint8_t> data) { return {data.begin(), data.end()}; }

/// 32 lower-case hexadecimal digits. Throws when the file cannot be read.
std::string GetMD5ChecksumFromFile(const std::filesystem::path& file);

/// From "content/config/layers.json" to its absolute path, and back. The way back throws for a file that is not
/// content.
std::string GetGlobalAssetPath(std::string_view localAssetPath);
std::string GetAssetLocalPath(std::string_view path);

}  // namespace fernwick::Utilities
