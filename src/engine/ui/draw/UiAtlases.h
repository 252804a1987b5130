#pragma once

#include <map>
#include <string>
#include <unordered_map>

#include "engine/ui/draw/Atlas.h"
#include "engine/ui/draw/CanvasGeometry.h"

namespace engine {

class Font;
class Sprite;

/// The two textures that all canvases share. A glyph or sprite goes in when it is first drawn, and stays; the first
/// glyph drawn of a font brings all of its printable ASCII with it.
class UiAtlases {
public:
    struct Glyph {
        Rect quad;  ///< Ems from the pen; empty for a blank.
        Rect uv;
    };

    /// Where a sprite is found: in the atlas or, when it is large or live, in a texture of its own.
    struct Picture {
        Paint Painted(Paint paint) const;

        Rect uv;
        Asset<Texture> texture;
    };

    const Glyph& Find(const Asset<Font>& font, char32_t code);
    Picture Find(const Sprite& sprite);

    const Asset<Texture>& GlyphTexture() const { return _glyphAtlas.GetTexture(); }
    const Asset<Texture>& SpriteTexture() const { return _spriteAtlas.GetTexture(); }

private:
    Glyph Pack(const Font& font, char32_t code);
    Picture Pack(const Sprite& sprite);

    Atlas _glyphAtlas{2048, 1};
    Atlas _spriteAtlas{2048, 4};
    std::map<Asset<Font>, std::unordered_map<char32_t, Glyph>> _glyphs;
    std::unordered_map<std::string, Picture> _pictures;
};

}  // namespace engine
