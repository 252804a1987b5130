#pragma once

#include <optional>

#include "engine/audio/dsp/Reverb.h"

namespace engine {

/// Frames a second that the mixer puts out, and that a microphone is recorded at.
constexpr int MixRate = 48000;

struct EqualiserSettings {
    float lowDb = 0;   ///< Gain below `lowCrossoverHz`.
    float midDb = 0;   ///< Gain between the crossovers.
    float highDb = 0;  ///< Gain above `highCrossoverHz`.
    float lowCrossoverHz = 400;
    float highCrossoverHz = 4000;

    bool operator==(const EqualiserSettings&) const = default;
};

struct LowPassSettings {
    float cutoffHz = 5000;
    float resonance = 1;  ///< 1 is flat; more puts a bump at the cutoff.

    bool operator==(const LowPassSettings&) const = default;
};

/// The effects of one sound, in the order in which it passes them. Those left empty cost nothing.
struct AudioEffects {
    std::optional<LowPassSettings> lowPass;
    std::optional<float> distortion;  ///< 0 is clean, 1 a square wave.
    std::optional<ReverbSettings> reverb;
    std::optional<EqualiserSettings> equaliser;

    bool operator==(const AudioEffects&) const = default;
};

/// How one voice of the mixer should sound from the next commit on.
struct VoiceSettings {
    float volume = 1;        ///< Linear gain, ahead of the meter.
    Stereo placement{1, 1};  ///< Gain for each ear after the meter: distance, direction and buses.
    float pitch = 1;         ///< Playback speed.
    bool mono = false;       ///< Both channels are folded into one, as for a sound with a place in the world.
    bool paused = false;
    bool metered = false;
    bool stopping = false;  ///< Fades out and ends. It cannot be taken back.
    float fadeSeconds = 0;  ///< Length of that fade.
    AudioEffects effects;
};

/// What a voice had done when the mixer last reported.
struct VoiceStatus {
    double frame = 0;  ///< Position in its source.
    float peak = 0;    ///< Highest sample of the last few hundredths of a second, when metered.
    bool ended = false;
};

}  // namespace engine
