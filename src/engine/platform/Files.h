#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

/// Whole-file reading and writing for things that the player must not lose. Any thread may call these.
namespace engine::Files {

/// Nothing when the file is missing or cannot be read, is not a regular file (a pipe would never end), or holds more
/// than `maxBytes`.
std::optional<std::string> Read(const std::filesystem::path& path, size_t maxBytes = SIZE_MAX);

/// Replaces the file so that a crash or a power cut leaves either all of the old bytes or all of the new ones.
/// Makes missing folders. A failure is logged as an error and leaves the old file as it was. A limit on the size of
/// files is such a failure, not the end of the process.
bool WriteAtomically(const std::filesystem::path& path, std::string_view bytes);

/// Deletes what writes to this file that were cut off by a kill or a power cut left beside it.
void RemoveLeftovers(const std::filesystem::path& path);

/// Adds to the end of a file that only its owner can read, making it if need be. Nothing is synced, nor logged. A
/// failure adds nothing, rather than part of the bytes. Anything but a regular file is a failure, without waiting.
bool Append(const std::filesystem::path& path, std::string_view bytes);

/// Renames a file that could not be understood to NAME.damaged (or .damaged-2, and so on), so that the next write
/// does not destroy it. Returns where it went; nothing when it could not be moved.
std::optional<std::filesystem::path> SetAside(const std::filesystem::path& path);

bool Exists(const std::filesystem::path& path);
/// True when the file is gone afterwards, whether or not it was there.
bool Delete(const std::filesystem::path& path);

}  // namespace engine::Files
