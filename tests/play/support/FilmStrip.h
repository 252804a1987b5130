#pragma once

#include <string_view>
#include <vector>

#include "engine/render/texture/Bitmap.h"

namespace fernwick::test {

/// The middle of the pictures, at half their size, side by side in rows of four, saved beside the other pictures when
/// FERNWICK_PICTURES names a folder.
void SaveFilmStrip(std::string_view name, const std::vector<engine::Bitmap>& frames);

}  // namespace fernwick::test
