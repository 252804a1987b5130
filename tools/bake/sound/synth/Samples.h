#pragma once

#include <span>
#include <vector>

#include "engine/audio/dsp/Stereo.h"

namespace bake {

using engine::Stereo;
using Samples = std::vector<Stereo>;

/// Frames a second of everything that the synthesiser makes.
constexpr int SynthRate = 44100;

/// A level below which there is nothing but what rounding and the filters leave.
constexpr float Silence = 1e-6f;

inline size_t FramesIn(double seconds) { return size_t(std::max(seconds, 0.0) * SynthRate + 0.5); }
inline float SemitonesToRatio(float semitones) { return std::exp2(semitones / 12); }

/// Gains for each ear that keep the loudness the same from -1 (left) to 1 (right).
Stereo PanGains(float pan);

/// Adds `sound` from frame `start` on, lengthening `target` when it must.
void MixInto(Samples& target, std::span<const Stereo> sound, size_t start, Stereo gain = {1, 1});
void Scale(std::span<Stereo> sound, float gain);

float Peak(std::span<const Stereo> sound);
/// The root mean square of the loudest stretch of this length: a fair measure of how loud it seems.
float Loudness(std::span<const Stereo> sound, float windowSeconds);

void FadeOut(std::span<Stereo> sound, size_t frames);
/// Drops the end that is 60 dB below the peak, and makes what is left end on silence.
void TrimTail(Samples& sound);

/// Cuts a steady sound to `length` frames, blending what is cut off into the start so that it loops without a seam.
void BlendIntoLoop(Samples& sound, size_t length);
/// Cuts to `length` frames and lets what rings on past the end be heard at the start.
void WrapIntoLoop(Samples& sound, size_t length);

}  // namespace bake
