#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

/// One frame of sound: a sample for each ear, with full scale at 1.
struct Stereo {
    float left = 0;
    float right = 0;

    float Mono() const { return (left + right) * 0.5f; }
    float Peak() const { return std::max(std::abs(left), std::abs(right)); }
    Stereo& operator+=(Stereo other) { return *this = {left + other.left, right + other.right}; }
};

inline Stereo operator+(Stereo a, Stereo b) { return {a.left + b.left, a.right + b.right}; }
inline Stereo operator-(Stereo a, Stereo b) { return {a.left - b.left, a.right - b.right}; }
inline Stereo operator*(Stereo a, Stereo b) { return {a.left * b.left, a.right * b.right}; }
inline Stereo operator*(Stereo a, float gain) { return {a.left * gain, a.right * gain}; }

inline float DecibelsToGain(float decibels) { return std::pow(10.0f, decibels / 20); }

/// Fed into every feedback loop, far below hearing, so that a dying tail never reaches the slow denormal numbers.
constexpr float DenormalGuard = 1e-20f;

/// The value at `t` (0..1) between `b` and `c` on the smooth curve through four neighbouring samples.
template <class Sample>
Sample InterpolateSamples(Sample a, Sample b, Sample c, Sample d, float t) {
    const Sample slope = (c - a) * 0.5f;
    const Sample bend = a - b * 2.5f + c * 2.0f - d * 0.5f;
    const Sample twist = (d - a) * 0.5f + (b - c) * 1.5f;
    return ((twist * t + bend) * t + slope) * t + b;
}

}  // namespace engine
