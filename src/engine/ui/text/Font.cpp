/*
 * Combines several font faces into one font. Find picks the face for a character and caches the
 * result, and the advance, kerning and rasterizing all go through it, so they agree on the glyph.
 */
#include "engine/ui/text/Font.h"

#include "engine/assets/AssetAddress.h"
#include "engine/assets/Codec.h"

namespace engine {

Asset<Font> Font::FromData(const Data& data) {
    data.AllowOnly({"faces", "weight"});
    auto font = std::make_shared<Font>();
    const Data faces = data["faces"];
    for (const Data& face : faces.Items()) {
        try {
            font->_faces.push_back(
                std::make_unique<FontFace>(AssetAddress::Parse(face.String()).Locate({".ttf", ".otf"})));
        } catch (const std::runtime_error& error) {
            face.Fail(error.what());
        }
    }
    if (font->_faces.empty()) faces.Fail("a font needs at least one face");
    font->_weight = data.Get("weight", 0.0f);
    // Needs a first face, hence the check for an empty list before it.
    font->_capHeight = font->_faces.front()->CapHeight();
    return font;
}

float Font::Kerning(char32_t left, char32_t right) const {
    // Both references stay valid even if the second lookup grows the table, because an
    // unordered_map does not move its elements.
    const Glyph& first = Find(left);
    const Glyph& second = Find(right);
    // Glyph indices mean something only within their own file, so pairs from different faces get
    // no kerning.
    return first.face == second.face ? first.face->Kerning(first.index, second.index) : 0.0f;
}

DistanceField Font::Rasterize(char32_t code) const {
    if (code < U' ') return {};
    const Glyph& glyph = Find(code);
    DistanceField field = DistanceField::Of(glyph.face->Outline(glyph.index, FieldEmSize));
    // Centres the glyph in its widened advance: a weight of 0.05 moves it by 1.2 texels.
    field.origin.x += _weight / 2.0f * FieldEmSize;
    return field;
}

const Font::Glyph& Font::Find(char32_t code) const {
    // The entry starts as glyph 0 of the first face, which remains if no face has the character.
    // That outcome is cached too.
    const auto [entry, isNew] = _glyphs.try_emplace(code, Glyph{_faces.front().get()});
    Glyph& glyph = entry->second;
    if (!isNew) return glyph;

    for (const auto& face : _faces) {
        if (const unsigned index = face->GlyphIndex(code)) {
            glyph = {face.get(), index};
            break;
        }
    }
    // Half of what the strokes gained: a heavy face looks right when it is set a little tighter.
    glyph.advance = glyph.face->Advance(glyph.index) + _weight;
    return glyph;
}

}  // namespace engine
