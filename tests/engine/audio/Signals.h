/*
 * Makes and measures the signals that the audio tests share. Sine gives a finite tone as frames
 * and ToneSource an endless one as a source for the mixer, both from SineAt, while Peaks and
 * LargestStep reduce rendered frames to a level and to a measure of clicks.
 */
#pragma once

#include <numbers>
#include <span>
#include <vector>

#include "engine/audio/mixer/SampleSource.h"
#include "engine/audio/mixer/VoiceSettings.h"

namespace engine::test {

using Frames = std::vector<Stereo>;

inline float SineAt(double seconds, double hertz) { return float(std::sin(2 * std::numbers::pi * hertz * seconds)); }

inline Frames Sine(double hertz, double seconds, float amplitude, int sampleRate = MixRate) {
    Frames frames(size_t(seconds * sampleRate));
    for (size_t i = 0; i < frames.size(); ++i)
        frames[i].left = frames[i].right = amplitude * SineAt(double(i) / sampleRate, hertz);
    return frames;
}

/// The highest sample in each ear.
inline Stereo Peaks(std::span<const Stereo> frames) {
    // Starts from silence, which is also the answer for no frames. A NaN never raises a peak, as
    // std::max keeps its first argument when the comparison fails.
    Stereo peaks;
    for (const Stereo& frame : frames) {
        peaks = {std::max(peaks.left, std::abs(frame.left)), std::max(peaks.right, std::abs(frame.right))};
    }
    return peaks;
}

/// A click is a step from one sample to the next that the tone itself could not have made.
inline float LargestStep(std::span<const Stereo> frames) {
    float largest = 0;
    // Fewer than two frames have no step and give 0.
    for (size_t i = 1; i < frames.size(); ++i) largest = std::max(largest, (frames[i] - frames[i - 1]).Peak());
    return largest;
}

/// An endless sine.
class ToneSource final : public SampleSource {
public:
    ToneSource(double hertz, float amplitude) : _hertz(hertz), _amplitude(amplitude) {}

    int SampleRate() const override { return MixRate; }
    std::optional<int64_t> Length() const override { return std::nullopt; }
    void Read(int64_t first, std::span<Stereo> frames) const override {
        // Worked out from the frame number alone, so reads may come in any order and overlap.
        for (Stereo& frame : frames) frame.left = frame.right = _amplitude * SineAt(double(first++) / MixRate, _hertz);
    }

private:
    double _hertz;
    float _amplitude;
};

}  // namespace engine::test
