#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "engine/base/Color.h"

namespace engine {

/// Pixels in memory, a byte to a channel. **Row 0 is the bottom row**, where v is 0, here and in every read-back.
struct Bitmap {
    /// Reads a PNG or JPEG file's bytes; plain grey gives one channel and all else four.
    /// Throws std::runtime_error with the cause if they are damaged.
    static Bitmap Decode(std::span<const std::byte> file);

    Bitmap() = default;
    Bitmap(int width, int height, int channels = 4);

    /// One channel reads as opaque grey.
    Color Pixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);
    void Fill(Color color);
    /// Copies a bitmap with as many channels to where its bottom left corner is at x, y. It must fit.
    void Paste(const Bitmap& source, int x, int y);
    Bitmap WithChannels(int count) const;

    /// Makes the folder if need be. Throws std::runtime_error if the file cannot be written.
    void SavePng(const std::filesystem::path& path) const;

    int width = 0;
    int height = 0;
    int channels = 4;  ///< 1 or 4.
    std::vector<uint8_t> bytes;
};

}  // namespace engine
