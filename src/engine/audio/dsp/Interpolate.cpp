#include "engine/audio/dsp/Interpolate.h"

#include <cstdint>
#include <cstring>

namespace engine {
namespace {

/// Four floats in one register, on any processor: two frames side by side.
using Lanes = float __attribute__((vector_size(16)));

}  // namespace

void InterpolateFrames(const Stereo* frames, double offset, double step, std::span<Stereo> block) {
    static_assert(sizeof(Stereo) == 2 * sizeof(float));
    size_t i = 0;
    // Two frames at a time, both ears of each side by side: the same products and sums in the same order as
    // `InterpolateSamples` takes them, lane by lane, so the same to the bit.
    for (; i + 2 <= block.size(); i += 2) {
        const double positions[2] = {offset + step * double(i), offset + step * double(i + 1)};
        Lanes early[2], late[2];
        float along[2];
        for (size_t k = 0; k < 2; ++k) {
            // Signed, which the processor converts in one step: the positions are never below one.
            const int64_t whole = int64_t(positions[k]);
            std::memcpy(&early[k], &frames[whole - 1], sizeof(Lanes));
            std::memcpy(&late[k], &frames[whole + 1], sizeof(Lanes));
            along[k] = float(positions[k] - double(whole));
        }
        const Lanes a = __builtin_shufflevector(early[0], early[1], 0, 1, 4, 5);
        const Lanes b = __builtin_shufflevector(early[0], early[1], 2, 3, 6, 7);
        const Lanes c = __builtin_shufflevector(late[0], late[1], 0, 1, 4, 5);
        const Lanes d = __builtin_shufflevector(late[0], late[1], 2, 3, 6, 7);
        const Lanes t = {along[0], along[0], along[1], along[1]};
        const Lanes slope = (c - a) * 0.5f;
        const Lanes bend = a - b * 2.5f + c * 2.0f - d * 0.5f;
        const Lanes twist = (d - a) * 0.5f + (b - c) * 1.5f;
        const Lanes mixed = ((twist * t + bend) * t + slope) * t + b;
        std::memcpy(static_cast<void*>(&block[i]), &mixed, sizeof mixed);
    }
    for (; i < block.size(); ++i) {
        const double position = offset + step * double(i);
        const Stereo* near = &frames[size_t(position)];
        block[i] = InterpolateSamples(near[-1], near[0], near[1], near[2], float(position - double(size_t(position))));
    }
}

}  // namespace engine
