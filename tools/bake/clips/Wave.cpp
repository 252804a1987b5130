/*
 * Works out what an oscillator adds to its control at one time. ValueAt settles the number of
 * turns and the strength, then reads either a periodic shape or, for Drift, noise.
 */
#include "bake/clips/Wave.h"

#include "engine/base/Hash.h"
#include "engine/base/Noise.h"

namespace bake::clips {
namespace {

constexpr float FadeSeconds = 0.2f;

/// Noise that is read round a circle comes back to where it began.
float LoopingNoise(float progress, float turns, uint32_t seed) {
    // The circle's circumference equals `turns`, so one period covers one unit of noise, and the
    // seed shifts the centre for each control.
    const Vec2 point = Vec2(seed % 97 + 0.37f, seed % 89 + 0.61f) + Rotated({turns / TwoPi, 0}, 360 * progress);
    return Clamp(1.6f * SignedNoise(point.x, point.y), -1, 1);
}

float Height(WaveShape shape, float t) {
    switch (shape) {
        case WaveShape::Dip: return 0.5f + 0.5f * std::cos(TwoPi * t);
        case WaveShape::Bounce: return std::sin(Pi * t);
        case WaveShape::Pulse:
            return t < 0.2f ? SmoothStep(0, 1, t / 0.2f) : Square(SmoothStep(1, 0, (t - 0.2f) / 0.8f));
        case WaveShape::Square: return std::tanh(3 * std::sin(TwoPi * t));
        default: return std::sin(TwoPi * t);
    }
}

}  // namespace

float Wave::ValueAt(float time, float clipLength, bool loop) const {
    float turns = period > 0 ? clipLength / period : 1;
    // A loop needs whole turns to meet its start: 2 s with a period of 0.7 s gives 2.86, rounded
    // to 3.
    if (loop && !during) turns = Max(Round(turns), 1);

    float strength = size;
    if (during) {
        // A short window has no room for two full fades: one of 0.3 s fades for 0.15 s each way.
        const float fade = Min(FadeSeconds, (during->y - during->x) / 2);
        strength *= SmoothStep(0, 1, Min(time - during->x, during->y - time) / fade);
        time -= during->x;
    }
    const float progress = time / clipLength;
    if (shape == WaveShape::Drift) return strength * LoopingNoise(progress - phase, turns, Crc32(control));
    return strength * Height(shape, Repeat(progress * turns - phase, 1));
}

}  // namespace bake::clips
