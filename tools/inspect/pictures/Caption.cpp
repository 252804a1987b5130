/*
 * Draws captions and lays pictures out in a sheet, in pixels whose y runs upwards. A caption is
 * drawn on a strip of its own and then pasted, so text too long for it cannot spill onto the
 * picture.
 */
#include "inspect/pictures/Caption.h"

#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_easy_font.h>

namespace inspect {

using namespace engine;

namespace {

constexpr int Margin = 6;
constexpr int Gap = 4;
constexpr Color Backing = Color::FromRgb(0x17122B);

/// The font's strokes come as rectangles of four of these, with y running down.
struct StrokeCorner {
    float x, y, z;
    uint32_t color;
};

// The high corner is exclusive, and parts outside the picture are skipped.
void FillRectangle(Bitmap& picture, Vec2i low, Vec2i high, Color color) {
    for (int y = Max(low.y, 0); y < Min(high.y, picture.height); ++y) {
        for (int x = Max(low.x, 0); x < Min(high.x, picture.width); ++x) picture.SetPixel(x, y, color);
    }
}

}  // namespace

void WriteCaption(Bitmap& picture, Vec2i corner, int width, std::string text) {
    // A line break becomes a question mark too, which keeps the text to one line. A letter of two
    // bytes in UTF-8 becomes two of them.
    std::ranges::replace_if(
        text, [](char c) { return c < ' ' || c > '~'; }, '?');
    std::vector<StrokeCorner> corners(text.size() * 64);
    const int strokes = stb_easy_font_print(0, 0, text.data(), nullptr, corners.data(),
                                            static_cast<int>(corners.size() * sizeof(StrokeCorner)));
    // Doubles the letters if they still fit: at a width of 400, text 197 wide needs 394 + 6 and is
    // doubled, while 198 is not.
    const int scale = stb_easy_font_width(text.data()) * 2 + Margin <= width ? 2 : 1;

    Bitmap strip(width, CaptionHeight);
    strip.Fill(Backing);
    for (int stroke = 0; stroke < strokes; ++stroke) {
        const auto place = [&](const StrokeCorner& point) {
            // Turns y over about the strip's middle: at scale 2, a y of 0 lands at 20 and a y of 8
            // at 4.
            return Vec2i(Margin + point.x * scale, CaptionHeight / 2 + (4 - point.y) * scale);
        };
        const Vec2i topLeft = place(corners[stroke * 4]);
        const Vec2i bottomRight = place(corners[stroke * 4 + 2]);
        FillRectangle(strip, {topLeft.x, bottomRight.y}, {bottomRight.x, topLeft.y}, Color::White);
    }
    picture.Paste(strip, corner.x, corner.y);
}

// Needs at least one picture and one column, as it divides by the columns and takes the step from
// the first picture.
Bitmap Tile(std::span<const Bitmap> pictures, int columns) {
    const int count = static_cast<int>(pictures.size());
    columns = Min(columns, count);
    // Rounds up, so 7 pictures in 3 columns take 3 rows.
    const int rows = (count + columns - 1) / columns;
    const Vec2i step(pictures[0].width + Gap, pictures[0].height + Gap);
    Bitmap sheet(step.x * columns - Gap, step.y * rows - Gap);
    sheet.Fill(Backing);
    for (int i = 0; i < count; ++i) sheet.Paste(pictures[i], i % columns * step.x, (rows - 1 - i / columns) * step.y);
    return sheet;
}

}  // namespace inspect
