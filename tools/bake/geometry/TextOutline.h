#pragma once

#include <filesystem>
#include <string_view>

#include "bake/geometry/Outline.h"

namespace bake {

struct TextSettings {
    float height = 0.1f;      ///< Of a capital letter.
    float spacing = 0;        ///< Added between letters, in heights.
    float leading = 1.5f;     ///< From one line to the next, in heights.
    float tolerance = 0.03f;  ///< How far the outline may stray from the true curves, in heights.
};

/// Lines of UTF-8 text, each centred, and centred as a block. They read correctly from the +Z side.
Outline TextOutline(std::string_view text, const std::filesystem::path& font, const TextSettings& settings);

}  // namespace bake
