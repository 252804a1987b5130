#pragma once

#include <numbers>
#include <type_traits>

#include "engine/audio/dsp/Stereo.h"

namespace engine {

/// A two-pole filter of `float` or `Stereo` samples. It is a state-variable filter and not a biquad because that form
/// can be retuned while it runs without thumping. Until it is tuned it passes everything.
template <class Sample>
class Filter {
public:
    /// The resonance at which a low-pass or high-pass has no bump at its cutoff.
    static constexpr float Flat = 0.7071f;

    explicit Filter(float sampleRate) : _sampleRate(sampleRate) {}

    void SetLowPass(float hertz, float resonance = Flat) { Tune(Warp(hertz), 1 / resonance, 0, 0, 1); }
    void SetHighPass(float hertz, float resonance = Flat) { Tune(Warp(hertz), 1 / resonance, 1, -1 / resonance, -1); }
    void SetBandPass(float hertz, float resonance = Flat) { Tune(Warp(hertz), 1 / resonance, 0, 1 / resonance, 0); }

    /// Everything well below `hertz` changes by `decibels`; at `hertz` itself by half of that.
    void SetLowShelf(float hertz, float decibels) {
        const float root = DecibelsToGain(decibels / 2);
        Tune(Warp(hertz) / std::sqrt(root), 1 / Flat, 1, (root - 1) / Flat, root * root - 1);
    }

    void SetHighShelf(float hertz, float decibels) {
        const float root = DecibelsToGain(decibels / 2);
        Tune(Warp(hertz) * std::sqrt(root), 1 / Flat, root * root, (1 - root) * root / Flat, 1 - root * root);
    }

    Sample Process(Sample input) {
        const Sample excess = input - _lowState + Guard();
        const Sample band = _bandState * _a1 + excess * _a2;
        const Sample low = _lowState + _bandState * _a2 + excess * _a3;
        _bandState = band * 2.0f - _bandState + Guard();
        _lowState = low * 2.0f - _lowState;
        return input * _inputMix + band * _bandMix + low * _lowMix;
    }

private:
    static Sample Guard() {
        if constexpr (std::is_same_v<Sample, Stereo>) {
            return {DenormalGuard, DenormalGuard};
        } else {
            return DenormalGuard;
        }
    }

    float Warp(float hertz) const {
        return std::tan(std::numbers::pi_v<float> * std::clamp(hertz / _sampleRate, 1e-4f, 0.49f));
    }

    void Tune(float warped, float damping, float inputMix, float bandMix, float lowMix) {
        _a1 = 1 / (1 + warped * (warped + damping));
        _a2 = warped * _a1;
        _a3 = warped * _a2;
        _inputMix = inputMix;
        _bandMix = bandMix;
        _lowMix = lowMix;
    }

    float _sampleRate;
    float _a1 = 0, _a2 = 0, _a3 = 0;
    float _inputMix = 1, _bandMix = 0, _lowMix = 0;
    Sample _bandState{}, _lowState{};
};

}  // namespace engine
