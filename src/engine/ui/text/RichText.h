#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/base/Color.h"

namespace engine {

/// One character of a text with the effect of the tags around it.
struct RichCharacter {
    static constexpr int NoSprite = -1;

    char32_t code = 0;
    std::optional<Color> color;  ///< Set inside a `<color>` tag.
    float scale = 1.0f;          ///< Set inside a `<size>` tag.
    int sprite = NoSprite;       ///< Set for a `<sprite>` tag, which counts as one character.
};

/// Decodes UTF-8 and the tags `<color=#ffc83d>`, `<color="red">`, `<size=70%>`, `<sprite=0>` and `<br>` into
/// `characters`. Whatever only looks like a tag stays text, and a damaged byte becomes U+FFFD.
void ParseRichText(std::string_view text, std::vector<RichCharacter>& characters);

}  // namespace engine
