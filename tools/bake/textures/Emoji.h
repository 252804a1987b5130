#pragma once

#include <filesystem>

#include "bake/textures/Picture.h"

namespace bake {

/// The first character of the text, from a font of colour bitmaps. The SVG renderer would draw only its outline.
Picture EmojiPicture(std::string_view text, const std::filesystem::path& font);

}  // namespace bake
