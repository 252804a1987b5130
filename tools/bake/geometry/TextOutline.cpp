/*
 * Turns a string into flat contours with FreeType. TextOutline decodes the text and takes it line
 * by line; Font::Line loads each glyph, has Trace flatten its curves and sets it along a pen in
 * font units. The contours are then mirrored, scaled so that a capital is `height` tall, and
 * thinned to the tolerance. Any letter that the font lacks ends the whole call with an exception.
 */
#include "bake/geometry/TextOutline.h"

#include <ranges>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

namespace bake {
namespace {

constexpr int CurveSteps = 8;

Vec2 ToVec(const FT_Vector* point) { return {point->x, point->y}; }

// De Casteljau's construction, which serves lines, conics and cubics alike: one, two or three
// controls after the contour's last point. A contour must therefore have been begun by the move
// callback.
int AddCurve(void* outline, std::initializer_list<const FT_Vector*> controls) {
    Contour& contour = static_cast<Outline*>(outline)->back();
    const Vec2 start = contour.back();
    for (int step = 1; step <= CurveSteps; ++step) {
        Contour points{start};
        std::ranges::transform(controls, std::back_inserter(points), ToVec);
        // Each pass blends neighbours and drops the last point, until one is left. Going upwards,
        // points[i] still holds its value from the pass before.
        for (; points.size() > 1; points.pop_back()) {
            for (size_t i = 1; i < points.size(); ++i) {
                points[i - 1] = Lerp(points[i - 1], points[i], float(step) / CurveSteps);
            }
        }
        contour.push_back(points[0]);
    }
    // Zero tells FreeType to carry on.
    return 0;
}

Outline Trace(FT_Outline& glyph) {
    using Point = const FT_Vector*;
    const FT_Outline_Funcs pen{
        [](Point to, void* outline) { return static_cast<Outline*>(outline)->push_back({ToVec(to)}), 0; },
        [](Point to, void* outline) { return AddCurve(outline, {to}); },
        [](Point control, Point to, void* outline) {
            return AddCurve(outline, {control, to});
        },
        [](Point first, Point second, Point to, void* outline) {
            return AddCurve(outline, {first, second, to});
        }};
    Outline outline;
    FT_Outline_Decompose(&glyph, &pen, &outline);

    // The text is mirrored later, which turns its contours round once more.
    if (FT_Outline_Get_Orientation(&glyph) != FT_ORIENTATION_TRUETYPE)
        std::ranges::for_each(outline, std::ranges::reverse);
    return outline;
}

/// Douglas-Peucker: the points that the line needs, without its last.
void Thin(std::span<const Vec2> line, float tolerance, Contour& kept) {
    // Zero also means that no point strays too far, since the search starts at 1.
    size_t farthest = 0;
    float stray = tolerance;
    for (size_t i = 1; i + 1 < line.size(); ++i) {
        const Vec3 point(line[i], 0);
        const float distance = Distance(point, ClosestPointOnSegment(point, {line.front(), 0}, {line.back(), 0}));
        if (distance > stray) stray = distance, farthest = i;
    }
    // Leaving out the last point lets the halves join without a duplicate. If point 2 of 5 is
    // farthest, the halves are 0 to 2 and 2 to 4, and only the second keeps point 2.
    if (farthest == 0) return kept.push_back(line.front());
    Thin(line.first(farthest + 1), tolerance, kept);
    Thin(line.subspan(farthest), tolerance, kept);
}

class Font {
public:
    explicit Font(const std::filesystem::path& file) {
        FT_Library library = nullptr;
        FT_Init_FreeType(&library);
        // Handed over before the face is opened, so that the library is released if the
        // constructor throws.
        _library.reset(library);
        if (FT_New_Face(library, file.c_str(), 0, &_face))
            throw std::runtime_error("cannot read the font " + file.string());
    }

    float CapitalHeight() { return float(Load(U'H')->metrics.horiBearingY); }

    /// In font units, centred on x = 0.
    Outline Line(std::u32string_view text, float spacing) {
        Outline line;
        float pen = 0;
        FT_UInt previous = 0;
        for (const char32_t letter : text) {
            // A face has a single glyph slot, which the next Load overwrites, so this letter is
            // finished with before then.
            const FT_GlyphSlot glyph = Load(letter);
            FT_Vector kerning{};
            FT_Get_Kerning(_face, std::exchange(previous, glyph->glyph_index), glyph->glyph_index, FT_KERNING_UNSCALED,
                           &kerning);
            pen += float(kerning.x);
            for (Contour& contour : Trace(glyph->outline)) {
                for (Vec2& point : contour) point.x += pen;
                line.push_back(std::move(contour));
            }
            pen += float(glyph->metrics.horiAdvance) + spacing;
        }
        // The pen has one spacing too many after the last letter. Two advances of 600 with a
        // spacing of 100 leave it at 1400; the line is 1300 wide and moves left by 650.
        for (Vec2& point : std::views::join(line)) point.x -= (pen - spacing) / 2;
        return line;
    }

private:
    FT_GlyphSlot Load(char32_t letter) {
        // Index 0 is the font's missing glyph, which would otherwise be drawn in the letter's
        // place.
        if (FT_Get_Char_Index(_face, letter) == 0 || FT_Load_Char(_face, letter, FT_LOAD_NO_SCALE)) {
            throw std::runtime_error(fmt::format("the font has no letter U+{:04X}", uint32_t(letter)));
        }
        return _face->glyph;
    }

    // Closing the library also frees the face, which therefore needs no owner of its own.
    std::unique_ptr<FT_LibraryRec_, decltype(&FT_Done_FreeType)> _library{nullptr, FT_Done_FreeType};
    FT_Face _face = nullptr;
};

}  // namespace

Outline TextOutline(std::string_view text, const std::filesystem::path& file, const TextSettings& settings) {
    Font font(file);
    const float capital = font.CapitalHeight();
    // The path is only a means of converting UTF-8 to UTF-32.
    const std::u32string letters = std::filesystem::path(std::u8string(text.begin(), text.end())).u32string();
    // In capital heights. Two lines with a leading of 1.5 have baselines at 0.25 and -1.25, so the
    // block reaches from 1.25 down to -1.25.
    float baseline = (settings.leading * float(std::ranges::count(letters, U'\n')) - 1) / 2;

    Outline outline;
    for (const auto line : std::views::split(letters, U'\n')) {
        for (Contour& contour : font.Line({line.begin(), line.end()}, settings.spacing * capital)) {
            for (Vec2& point : contour)
                point = Vec2(-point.x / capital, point.y / capital + baseline) * settings.height;
            Contour thinned;
            // FreeType closes a contour by returning to its start, so the last point that Thin
            // omits is a repeat of the first.
            Thin(contour, settings.tolerance * settings.height, thinned);
            // Fewer than three points enclose nothing.
            if (thinned.size() > 2) outline.push_back(std::move(thinned));
        }
        baseline -= settings.leading;
    }
    return outline;
}

}  // namespace bake
