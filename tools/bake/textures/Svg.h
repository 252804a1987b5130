#pragma once

#include "bake/recipe/Palette.h"
#include "bake/textures/Picture.h"

namespace bake {

/// Puts a colour or a variable's text in the place of each var(--name).
std::string FillInVariables(std::string svg, const Palette& palette, const Scope& variables);

/// Puts the picture itself in the place of each link of the form "emoji:X".
std::string EmbedEmoji(std::string svg, const std::filesystem::path& font);

/// At the drawing's own size unless one is given. It cannot refer to other files.
Picture RenderSvg(std::string_view svg, std::optional<Vec2i> size = {});

/// A drawing that an emoji of the colour font just fills.
std::string EmojiSvg(std::string_view emoji);

}  // namespace bake
