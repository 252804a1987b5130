#pragma once

#include <string>

#include "engine/render/texture/Bitmap.h"

namespace inspect {

inline constexpr int CaptionHeight = 24;

/// Writes a line of ASCII on a dark strip, whose bottom left corner is at `corner`. What does not fit is cut off.
void WriteCaption(engine::Bitmap& picture, engine::Vec2i corner, int width, std::string text);

/// The pictures, which are all of one size, in rows from the top left.
engine::Bitmap Tile(std::span<const engine::Bitmap> pictures, int columns);

}  // namespace inspect
