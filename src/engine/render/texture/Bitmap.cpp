/*
 * Keeps pixels as tightly packed rows from the bottom up, while the picture files run from the top
 * down. `Decode` and `SavePng` therefore both turn the rows over through `CopyUpsideDown`, and the
 * methods between them count y from the bottom.
 */
#include "engine/render/texture/Bitmap.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include <stb_image.h>
#include <stb_image_write.h>

namespace engine {
namespace {

// Of three rows, row 0 lands in row 2. The two buffers must not overlap, since rows are not
// swapped in place.
void CopyUpsideDown(const uint8_t* source, uint8_t* destination, size_t rowSize, int rows) {
    for (int row = 0; row < rows; ++row) {
        std::copy_n(source + row * rowSize, rowSize, destination + (rows - 1 - row) * rowSize);
    }
}

}  // namespace

Bitmap Bitmap::Decode(std::span<const std::byte> file) {
    const auto* start = reinterpret_cast<const stbi_uc*>(file.data());
    const auto size = static_cast<int>(file.size());
    Vec2i extent;
    int stored = 0;
    stbi_info_from_memory(start, size, &extent.x, &extent.y, &stored);
    // Only a single channel stays as it is; two or three are widened to four. An unreadable header
    // leaves `stored` at 0, and the load below then reports the failure.
    const int channels = stored == 1 ? 1 : 4;
    const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> pixels(
        stbi_load_from_memory(start, size, &extent.x, &extent.y, &stored, channels), &stbi_image_free);
    if (!pixels) {
        const char* reason = stbi_failure_reason();
        throw std::runtime_error(fmt::format("damaged picture ({})", reason && *reason ? reason : "it ends early"));
    }
    Bitmap bitmap(extent.x, extent.y, channels);
    CopyUpsideDown(pixels.get(), bitmap.bytes.data(), static_cast<size_t>(extent.x) * channels, extent.y);
    return bitmap;
}

Bitmap::Bitmap(int width, int height, int channels)
    : width(width), height(height), channels(channels), bytes(static_cast<size_t>(width) * height * channels) {}

Color Bitmap::Pixel(int x, int y) const {
    // `at` throws for an offset beyond the last byte.
    const uint8_t* pixel = &bytes.at((static_cast<size_t>(y) * width + x) * channels);
    if (channels == 1) return Color::FromBytes({pixel[0], pixel[0], pixel[0]});
    return Color::FromBytes({pixel[0], pixel[1], pixel[2], pixel[3]});
}

void Bitmap::SetPixel(int x, int y, Color color) {
    const Color32 value = color.ToBytes();
    const std::array<uint8_t, 4> pixel{value.r, value.g, value.b, value.a};
    // A bitmap of one channel takes only the red, so `WithChannels(1)` keeps red rather than a
    // mean of the colours.
    std::copy_n(pixel.begin(), channels, &bytes.at((static_cast<size_t>(y) * width + x) * channels));
}

void Bitmap::Fill(Color color) {
    if (bytes.empty()) return;
    SetPixel(0, 0, color);
    // Must run upwards: each byte copies the one a pixel earlier, which is already filled. With 4
    // channels, byte 4 copies byte 0 and byte 8 copies byte 4.
    for (size_t i = channels; i < bytes.size(); ++i) bytes[i] = bytes[i - channels];
}

void Bitmap::Paste(const Bitmap& source, int x, int y) {
    // Checked before anything is written, so a paste that throws leaves this bitmap unchanged.
    if (source.channels != channels || x < 0 || y < 0 || x + source.width > width || y + source.height > height) {
        throw std::invalid_argument("The pasted bitmap does not fit");
    }
    const size_t rowSize = static_cast<size_t>(source.width) * channels;
    for (int row = 0; row < source.height; ++row) {
        std::copy_n(source.bytes.data() + row * rowSize, rowSize,
                    bytes.data() + (static_cast<size_t>(y + row) * width + x) * channels);
    }
}

Bitmap Bitmap::WithChannels(int count) const {
    if (count == channels) return *this;
    Bitmap result(width, height, count);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) result.SetPixel(x, y, Pixel(x, y));
    }
    return result;
}

void Bitmap::SavePng(const std::filesystem::path& path) const {
    std::vector<uint8_t> topDown(bytes.size());
    CopyUpsideDown(bytes.data(), topDown.data(), static_cast<size_t>(width) * channels, height);
    std::error_code reportedByTheWrite;
    // The error code keeps this call from throwing; if the folder could not be made, the write
    // below fails and throws with the path.
    std::filesystem::create_directories(path.parent_path(), reportedByTheWrite);
    if (!stbi_write_png(path.c_str(), width, height, channels, topDown.data(), width * channels)) {
        throw std::runtime_error(fmt::format("Cannot write {}", path.string()));
    }
}

}  // namespace engine
