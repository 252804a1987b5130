#pragma once

#include <array>

#include "engine/audio/dsp/DelayLine.h"
#include "engine/audio/dsp/Filter.h"

namespace engine {

struct ReverbSettings {
    float decaySeconds = 1.5f;        ///< Time in which the tail falls by 60 dB.
    float earlyDelaySeconds = 0.02f;  ///< From the sound to its first reflection, 0..0.3.
    float lateDelaySeconds = 0.04f;   ///< From the first reflection to the tail, 0..0.1.
    float highReferenceHz = 5000;     ///< The frequency that `highDecayRatio` speaks of.
    float highDecayRatio = 0.5f;      ///< Decay time at that frequency over `decaySeconds`, 0.1..1.
    float diffusion = 0.8f;           ///< 0 keeps echoes apart, 1 smears them.
    float density = 0.8f;             ///< 0 rings like a small tiled room, 1 is a smooth hall.
    float lowShelfHz = 250;           ///< Upper edge of what `lowShelfDb` changes.
    float lowShelfDb = 0;             ///< Bass of the reverberation.
    float highCutHz = 8000;           ///< The reverberation has nothing above this.
    float earlyLateMix = 0.5f;        ///< 0 is first reflections only, 1 the tail only.
    float wetDb = -6;                 ///< Level of the reverberation.
    float dryDb = 0;                  ///< Level of the sound itself.

    bool operator==(const ReverbSettings&) const = default;
};

/// A room: a few early reflections, then a tail from delay lines that all feed one another.
/// Only the constructor allocates.
class Reverb {
public:
    Reverb(float sampleRate, const ReverbSettings& settings);

    void Configure(const ReverbSettings& settings);
    Stereo Process(Stereo input);

private:
    struct Line {
        DelayLine memory;
        int length = 1;
        float gain = 0;
        float damping = 0;
        float state = 0;
    };

    int Frames(float seconds) const;
    float Diffuse(float input);
    Stereo Reflect() const;
    Stereo Ring(float input);

    float _sampleRate;
    Filter<float> _lowShelf;
    Filter<float> _highCut;
    DelayLine _approach;
    std::array<int, 4> _reflections{};
    int _lateDelay = 1;
    std::array<Line, 4> _diffusers;
    std::array<Line, 8> _lines;
    float _earlyGain = 0;
    float _lateGain = 0;
    float _dryGain = 1;
};

}  // namespace engine
