#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace bake {

/// Makes the folders on the way. A reader, even in another process, sees the old file or the whole new one. Unlike
/// the engine's `Files::WriteAtomically` it does not sync: whatever the bake writes, it can write again, and syncing
/// each of the thousand-odd files of a whole bake would add seconds to it.
void ReplaceFile(const std::filesystem::path& path, std::string_view bytes);

/// 128 bits, in hexadecimal.
std::string HashBytes(std::string_view bytes);

/// Whether a relative path is one line long and names something below the folder that it starts from.
bool StaysInsideFolder(std::string_view path);

}  // namespace bake
