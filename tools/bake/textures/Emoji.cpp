/*
 * Looks up one character in a bitmap font with FreeType and copies its colour bitmap into a
 * `Picture`. FreeType's colours already have alpha multiplied in, as `Picture` expects, so only
 * the channel order and the scale change.
 */
#include "bake/textures/Emoji.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace bake {

Picture EmojiPicture(std::string_view text, const std::filesystem::path& font) {
    FT_Library library = nullptr;
    FT_Init_FreeType(&library);
    // Freeing the library also closes its faces, even when something below throws.
    const std::unique_ptr<FT_LibraryRec_, decltype(&FT_Done_FreeType)> owner(library, FT_Done_FreeType);
    FT_Face face = nullptr;
    if (FT_New_Face(library, font.c_str(), 0, &face) || FT_Select_Size(face, 0)) {
        throw std::runtime_error("cannot read the font " + font.string());
    }
    // The path converts UTF-8 to whole code points. Only the first is used, so joined sequences
    // show their first part.
    const char32_t character = std::filesystem::path(std::u8string(text.begin(), text.end())).u32string()[0];
    const FT_UInt glyph = FT_Get_Char_Index(face, character);
    if (glyph == 0 || FT_Load_Glyph(face, glyph, FT_LOAD_COLOR) ||
        face->glyph->bitmap.pixel_mode != FT_PIXEL_MODE_BGRA) {
        throw std::runtime_error(fmt::format("\"{}\" is no emoji", text));
    }

    const FT_Bitmap& bitmap = face->glyph->bitmap;
    Picture picture({bitmap.width, bitmap.rows});
    for (int i = 0; i < std::ssize(picture.pixels); ++i) {
        // Rows are `pitch` bytes apart, which need not be four times the width.
        const uint8_t* bgra = bitmap.buffer + i / picture.size.x * bitmap.pitch + i % picture.size.x * 4;
        picture.pixels[i] = Vec4(bgra[2], bgra[1], bgra[0], bgra[3]) / 255.0f;
    }
    return picture;
}

}  // namespace bake
