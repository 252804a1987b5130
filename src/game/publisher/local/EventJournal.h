#pragma once

#include <filesystem>
#include <string_view>

#include "engine/assets/Data.h"
#include "game/core/Game.h"

/// Where the local providers put what would otherwise be uploaded: one JSON object a line, in the data folder.
/// A full file becomes the previous one, so the two never hold much more than twice `MaxSize`.
namespace fernwick::EventJournal {

inline constexpr size_t MaxSize = 512 << 10;
/// A line that would be longer keeps its time, channel and name, and says how long its details were instead.
inline constexpr size_t MaxLineSize = 32 << 10;

std::filesystem::path File();
/// `channel` says whom it was meant for. Losing a line harms nobody, so play goes on when the file cannot be written;
/// that is logged once, until a line gets through again.
void Append(std::string_view channel, std::string_view name, Data details = {});

}  // namespace fernwick::EventJournal
