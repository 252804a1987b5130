#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/audio/dsp/Stereo.h"

namespace engine {

/// One frame in sixteen bits a sample, as sounds are recorded and kept: full scale is 32768.
struct Frame16 {
    int16_t left = 0;
    int16_t right = 0;
};

/// A sample in sixteen bits: scaled to full scale, held within it and cut towards zero.
inline int16_t Narrow(float sample) {
    constexpr float FullScale = 32768;
    return int16_t(std::clamp(sample * FullScale, -FullScale, FullScale - 1));
}

/// Two channels' samples narrowed and set side by side as frames, each sample as `Narrow` gives it.
void NarrowFrames(const float* left, const float* right, size_t count, Frame16* frames);

/// Kept frames back at full scale 1.
void WidenFrames(const Frame16* kept, size_t count, Stereo* frames);

}  // namespace engine
