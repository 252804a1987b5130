#pragma once

#include <array>
#include <utility>

#include "engine/audio/dsp/Stereo.h"

namespace engine {

/// Keeps a signal below a ceiling. It delays the signal a little, so that it can turn down smoothly before a peak.
class Limiter {
public:
    static constexpr int Latency = 64;  ///< Frames.

    Limiter(float sampleRate, float ceiling) : _ceiling(ceiling), _recovery(1 / (RecoverySeconds * sampleRate)) {}

    /// How much the frame that `Process` returned last was turned down.
    float Gain() const { return _gain; }

    Stereo Process(Stereo input) {
        Anticipate(input.Peak());
        _gain = std::max(_target, _gain - _descent);
        if (_gain == _target) _descent = 0;

        const Stereo output = std::exchange(_delayed[_cursor], input) * _gain;
        _cursor = (_cursor + 1) % Latency;
        return {std::clamp(output.left, -1.0f, 1.0f), std::clamp(output.right, -1.0f, 1.0f)};
    }

private:
    static constexpr float RecoverySeconds = 0.15f;
    /// Longer than half a wave of deep bass, which would otherwise be reshaped and not just turned down.
    static constexpr int HoldFrames = 600;

    void Anticipate(float peak) {
        if (peak * _target > _ceiling) {
            _target = _ceiling / peak;
            _descent = std::max(_descent, (_gain - _target) / Latency);
            _hold = HoldFrames;
        } else if (_hold > 0) {
            --_hold;
        } else {
            _target = std::min(1.0f, _target * (1 + _recovery));
        }
    }

    float _ceiling;
    float _recovery;
    float _gain = 1;
    float _target = 1;
    float _descent = 0;
    int _hold = 0;
    int _cursor = 0;
    std::array<Stereo, Latency> _delayed{};
};

}  // namespace engine
