#pragma once

#include <filesystem>
#include <vector>

#include "engine/ui/text/DistanceField.h"

struct FT_FaceRec_;
struct FT_LibraryRec_;

namespace engine {

/// One font file. Lengths are in ems; glyphs are named by their index in the file, where 0 is the "missing" box.
class FontFace {
public:
    /// Throws `std::runtime_error` when the file holds no outline font.
    explicit FontFace(const std::filesystem::path& file);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    unsigned GlyphIndex(char32_t code) const;
    float Advance(unsigned glyph) const;
    float Kerning(unsigned left, unsigned right) const;
    float CapHeight() const;

    /// The glyph's contours as short straight pieces, with one em scaled to `emSize`.
    std::vector<OutlineSegment> Outline(unsigned glyph, float emSize) const;

private:
    float ToEms(long fontUnits) const;

    FT_LibraryRec_* _library = nullptr;
    FT_FaceRec_* _face = nullptr;
};

}  // namespace engine
