/*
 * Thins each frame into a small bitmap and pastes it into one sheet, reading every frame at the
 * first one's size.
 */
#include "play/support/FilmStrip.h"

#include <cstdlib>
#include <filesystem>

namespace fernwick::test {

void SaveFilmStrip(std::string_view name, const std::vector<engine::Bitmap>& frames) {
    const char* folder = std::getenv("FERNWICK_PICTURES");
    if (!folder || frames.empty()) return;
    constexpr int Shrink = 2, Columns = 4;
    // A quarter as many pixels, taken two apart, span the middle half: of 1280 columns, 320 to
    // 958.
    const int w = frames[0].width / 4, h = frames[0].height / 4;
    const int left = frames[0].width / 4, bottom = frames[0].height / 4;
    // Rounded up, so five frames take two rows.
    const int rows = (int(frames.size()) + Columns - 1) / Columns;
    engine::Bitmap strip(w * Columns, h * rows);
    for (size_t i = 0; i < frames.size(); ++i) {
        engine::Bitmap small(w, h);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) small.SetPixel(x, y, frames[i].Pixel(left + x * Shrink, bottom + y * Shrink));
        }
        // Rows count from the bottom, so the earliest frames go into the highest one.
        strip.Paste(small, int(i % Columns) * w, (rows - 1 - int(i / Columns)) * h);
    }
    strip.SavePng(std::filesystem::path(folder) / fmt::format("{}.png", name));
}

}  // namespace fernwick::test
