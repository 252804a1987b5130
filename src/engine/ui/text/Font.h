#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/Data.h"
#include "engine/ui/text/FontFace.h"

namespace engine {

/// A typeface: font files in order of preference, each character coming from the first that has it. Lengths are in ems.
class Font {
public:
    static constexpr std::string_view DefaultAddress = "ui/fonts/display";
    /// Texels to the em in a glyph's distance field.
    static constexpr float FieldEmSize = 48.0f;

    /// Reads `{"faces": [address, ...], "weight": ems}`.
    static Asset<Font> FromData(const Data& data);

    float Advance(char32_t code) const { return Find(code).advance; }
    float Kerning(char32_t left, char32_t right) const;
    float CapHeight() const { return _capHeight; }
    /// By how much every stroke is fattened on each side. The advances make room for it.
    float Weight() const { return _weight; }

    /// With the pen at the origin. Empty for a blank.
    DistanceField Rasterize(char32_t code) const;

private:
    struct Glyph {
        const FontFace* face = nullptr;
        unsigned index = 0;
        float advance = 0.0f;
    };

    const Glyph& Find(char32_t code) const;

    std::vector<std::unique_ptr<FontFace>> _faces;
    float _weight = 0.0f;
    float _capHeight = 0.0f;
    mutable std::unordered_map<char32_t, Glyph> _glyphs;
};

}  // namespace engine
