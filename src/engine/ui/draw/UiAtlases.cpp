#include "engine/ui/draw/UiAtlases.h"

#include "engine/base/Log.h"
#include "engine/render/texture/Texture.h"
#include "engine/ui/draw/Sprite.h"
#include "engine/ui/text/Font.h"

namespace engine {
namespace {

/// Pixels. Anything larger would crowd the icons out.
constexpr int MaxPackedSize = 320;
constexpr Rect WholeTexture{0, 0, 1, 1};
constexpr char32_t FirstPrintable = U' ';
constexpr char32_t LastPrintable = U'~';

/// Filtering straight alpha would bleed the colour of invisible texels into the edges.
Bitmap Premultiplied(Bitmap picture) {
    for (size_t texel = 0; texel < picture.bytes.size(); texel += 4) {
        const int alpha = picture.bytes[texel + 3];
        for (size_t byte = texel; byte < texel + 3; ++byte) {
            picture.bytes[byte] = static_cast<uint8_t>((picture.bytes[byte] * alpha + 127) / 255);
        }
    }
    return picture;
}

}  // namespace

Paint UiAtlases::Picture::Painted(Paint paint) const {
    paint.kind = texture ? PaintKind::Texture : PaintKind::AtlasSprite;
    paint.texture = texture;
    return paint;
}

const UiAtlases::Glyph& UiAtlases::Find(const Asset<Font>& font, char32_t code) {
    const auto [glyphs, isNewFont] = _glyphs.try_emplace(font);
    // A font is first drawn as the club loads. A letter met for the first time later, in a marker's word or a price,
    // would be rasterised in the middle of the evening, a millisecond or more: the printable ones all go in at once.
    if (isNewFont) {
        for (char32_t printable = FirstPrintable; printable <= LastPrintable; ++printable) {
            glyphs->second.emplace(printable, Pack(*font, printable));
        }
    }
    const auto [entry, isNew] = glyphs->second.try_emplace(code);
    if (isNew) entry->second = Pack(*font, code);
    return entry->second;
}

UiAtlases::Picture UiAtlases::Find(const Sprite& sprite) {
    if (sprite.Address().empty()) return {WholeTexture, sprite.GetTexture()};
    const auto [entry, isNew] = _pictures.try_emplace(sprite.Address());
    if (isNew) entry->second = Pack(sprite);
    return entry->second;
}

UiAtlases::Glyph UiAtlases::Pack(const Font& font, char32_t code) {
    DistanceField field = font.Rasterize(code);
    if (field.texels.empty()) return {};

    Bitmap picture(field.width, field.height, 1);
    picture.bytes = std::move(field.texels);
    const std::optional<Rect> place = _glyphAtlas.Add(picture);
    if (!place) {
        Log::Warning("The glyph atlas is full: U+{:04X} will not show", static_cast<uint32_t>(code));
        return {};
    }
    return {Rect::FromMinMax(field.origin / Font::FieldEmSize, (field.origin + place->Size()) / Font::FieldEmSize),
            *place};
}

UiAtlases::Picture UiAtlases::Pack(const Sprite& sprite) {
    const Asset<Texture>& texture = sprite.GetTexture();
    if (Max(texture->Width(), texture->Height()) <= MaxPackedSize) {
        // The sprite's own pixels and the atlas's are both read again from its file when a new device or a larger
        // atlas needs them, so neither is held once the device has its copy.
        const auto premultiplied = [texture] {
            Bitmap picture = Premultiplied(texture->Pixels().WithChannels(4));
            texture->LetGoOfPixels();
            return picture;
        };
        if (const auto place = _spriteAtlas.Add(premultiplied(), premultiplied)) return {*place};
    }
    return {WholeTexture, texture};
}

}  // namespace engine
