#pragma once

#include "engine/render/texture/Bitmap.h"
#include "game/core/Game.h"
#include "game/painting/compare/NativePerThreadCounter.h"

namespace fernwick {

enum class ComparableChannel { SingleChannel, R, G, B, A };

/// Mask values below this are not part of the mask.
inline constexpr int LeastMaskValue = 11;

/// One channel of a bitmap. A bitmap that has only one gives that, whichever is asked for.
struct ChannelView {
    ChannelView(const Bitmap& bitmap, ComparableChannel channel)
        : bytes(bitmap.bytes.data() + Clamp(static_cast<int>(channel) - 1, 0, bitmap.channels - 1)),
          width(bitmap.width),
          height(bitmap.height),
          stride(bitmap.channels) {}

    int operator[](int pixel) const { return bytes[pixel * stride]; }

    /// The value under the middle of a pixel of a view that may have another size.
    int Under(const ChannelView& other, int pixel) const {
        if (width == other.width && height == other.height) return (*this)[pixel];
        const int x = (pixel % other.width * 2 + 1) * width / (other.width * 2);
        const int y = (pixel / other.width * 2 + 1) * height / (other.height * 2);
        return (*this)[y * width + x];
    }

    const uint8_t* bytes;
    int width;
    int height;
    int stride;
};

/// Counts the pixels that belong to a mask.
struct NonEmptyPixelsCountJob {
    ChannelView texture;
    NativePerThreadCounter* counter;

    void operator()(int begin, int end) const {
        int count = 0;
        for (int pixel = begin; pixel < end; ++pixel) count += texture[pixel] >= LeastMaskValue;
        counter->Add(count);
    }
};

/// Counts the pixels of a mask at which the paint has reached the mask's value.
struct CalculateDifferencesJob {
    ChannelView currentTexture;
    ChannelView targetTexture;
    NativePerThreadCounter* counter;

    void operator()(int begin, int end) const {
        int count = 0;
        for (int pixel = begin; pixel < end; ++pixel) {
            const int target = targetTexture[pixel];
            count += target >= LeastMaskValue && currentTexture.Under(targetTexture, pixel) >= target;
        }
        counter->Add(count);
    }
};

}  // namespace fernwick
