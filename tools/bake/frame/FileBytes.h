#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace bake {

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path);

/// Makes the folders on the way. A reader, even in another process, sees the old file or the whole new one.
void ReplaceFile(const std::filesystem::path& path, std::string_view bytes);

/// 128 bits, in hexadecimal.
std::string HashBytes(std::string_view bytes);

/// Whether a relative path is one line long and names something below the folder that it starts from.
bool StaysInsideFolder(std::string_view path);

}  // namespace bake
