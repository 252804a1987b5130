/*
 * Reads metrics and outlines from a font file through FreeType. Glyphs are loaded unscaled, in
 * font units, and ToEms or the flattener's scale converts them. Outline has FreeType walk the
 * contours and call back into a Flattener, which turns curves into straight segments. Loading a
 * glyph replaces the one held in the face, so its values are read right after the load.
 */
#include "engine/ui/text/FontFace.h"

#include <freetype/freetype.h>
#include <freetype/ftoutln.h>

namespace engine {
namespace {

/// Collects FreeType's lines and Bézier curves as straight segments.
struct Flattener {
    static constexpr float SegmentLength = 1.5f;

    static Flattener& From(void* user) { return *static_cast<Flattener*>(user); }

    Vec2 Point(const FT_Vector* point) const { return Vec2(point->x, point->y) * scale; }

    // Starts a contour without adding a segment. The 0 that the handlers return tells FreeType to
    // go on; any other value would stop the walk.
    int MoveTo(Vec2 point) {
        pen = point;
        return 0;
    }

    int LineTo(Vec2 point) {
        segments.push_back({pen, point});
        return MoveTo(point);
    }

    int CurveTo(Vec2 first, Vec2 second, Vec2 end) {
        // Copied because LineTo moves the pen while the curve is still being evaluated.
        const Vec2 start = pen;
        const float length = glm::distance(start, first) + glm::distance(first, second) + glm::distance(second, end);
        // The path over the control points is never shorter than the curve, so it serves as a
        // cheap estimate: 12 gives 8 pieces, and 40 would give 26 but is held at 16.
        const int pieces = std::clamp(static_cast<int>(length / SegmentLength), 2, 16);
        for (int piece = 1; piece < pieces; ++piece) {
            const float t = static_cast<float>(piece) / static_cast<float>(pieces);
            const float u = 1.0f - t;
            LineTo(u * u * u * start + 3.0f * u * u * t * first + 3.0f * u * t * t * second + t * t * t * end);
        }
        // Ends on the given point rather than a computed one, so that rounding cannot open the
        // contour.
        return LineTo(end);
    }

    float scale = 1.0f;
    Vec2 pen;
    std::vector<OutlineSegment> segments;
};

// The fields left out, shift and delta, are zero, so FreeType passes coordinates on unchanged.
constexpr FT_Outline_Funcs FlattenerCalls{
    .move_to = [](const FT_Vector* to,
                  void* user) { return Flattener::From(user).MoveTo(Flattener::From(user).Point(to)); },
    .line_to = [](const FT_Vector* to,
                  void* user) { return Flattener::From(user).LineTo(Flattener::From(user).Point(to)); },
    .conic_to =
        [](const FT_Vector* control, const FT_Vector* to, void* user) {
            Flattener& self = Flattener::From(user);
            const Vec2 middle = self.Point(control);
            const Vec2 end = self.Point(to);
            // A quadratic curve is exactly a cubic one whose control points lie two thirds of the
            // way from each end to the middle point.
            return self.CurveTo((self.pen + 2.0f * middle) / 3.0f, (end + 2.0f * middle) / 3.0f, end);
        },
    .cubic_to =
        [](const FT_Vector* first, const FT_Vector* second, const FT_Vector* to, void* user) {
            Flattener& self = Flattener::From(user);
            return self.CurveTo(self.Point(first), self.Point(second), self.Point(to));
        },
};

}  // namespace

FontFace::FontFace(const std::filesystem::path& file) {
    if (FT_Init_FreeType(&_library) != 0) throw std::runtime_error("FreeType could not start");
    // The scalable test runs only if the face was opened, as _face is not set otherwise.
    if (FT_New_Face(_library, file.c_str(), 0, &_face) != 0 || !FT_IS_SCALABLE(_face)) {
        // A constructor that throws gets no destructor call, so the library is released here; that
        // also closes a face that opened but is not scalable.
        FT_Done_FreeType(_library);
        throw std::runtime_error(fmt::format("{} is not an outline font", file.string()));
    }
}

// Closes the face along with the library that owns it.
FontFace::~FontFace() { FT_Done_FreeType(_library); }

unsigned FontFace::GlyphIndex(char32_t code) const { return FT_Get_Char_Index(_face, code); }

float FontFace::Advance(unsigned glyph) const {
    return FT_Load_Glyph(_face, glyph, FT_LOAD_NO_SCALE) == 0 ? ToEms(_face->glyph->metrics.horiAdvance) : 0.0f;
}

float FontFace::Kerning(unsigned left, unsigned right) const {
    // Zeroed so that a failed lookup counts as no kerning.
    FT_Vector kerning{};
    FT_Get_Kerning(_face, left, right, FT_KERNING_UNSCALED, &kerning);
    return ToEms(kerning.x);
}

float FontFace::CapHeight() const {
    // Falls back to the ascender when the H cannot be loaded.
    if (FT_Load_Char(_face, 'H', FT_LOAD_NO_SCALE) != 0) return ToEms(_face->ascender);
    return ToEms(_face->glyph->metrics.horiBearingY);
}

std::vector<OutlineSegment> FontFace::Outline(unsigned glyph, float emSize) const {
    // One font unit in target units: at 1000 units to the em and an emSize of 48 this is 0.048.
    Flattener flattener{.scale = emSize * ToEms(1)};
    if (FT_Load_Glyph(_face, glyph, FT_LOAD_NO_SCALE) == 0) {
        FT_Outline_Decompose(&_face->glyph->outline, &FlattenerCalls, &flattener);
    }
    // Without the move, returning a member would copy the vector. It is empty if the glyph did not
    // load.
    return std::move(flattener.segments);
}

float FontFace::ToEms(long fontUnits) const {
    return static_cast<float>(fontUnits) / static_cast<float>(_face->units_per_EM);
}

}  // namespace engine
