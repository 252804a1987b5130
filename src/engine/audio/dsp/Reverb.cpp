/*
 * Adds early reflections and a decaying tail to each frame. The input, made mono and filtered,
 * enters one delay line; `Reflect` taps it for the reflections, while a later tap passes through
 * `Diffuse` into the eight lines of `Ring`. The constructor sizes the memories for the longest
 * delays that `Configure` can pick, so retuning changes lengths and gains but keeps the sound
 * already inside.
 */
#include "engine/audio/dsp/Reverb.h"

namespace engine {
namespace {

constexpr float LongestEarlyDelay = 0.3f;
constexpr float LongestLateDelay = 0.1f;

// Seconds. No length is near a multiple of another, or their echoes would pile up into a flutter.
constexpr std::array ReflectionTimes{0.0f, 0.0071f, 0.0133f, 0.0197f};
constexpr std::array DiffuserTimes{0.0047f, 0.0036f, 0.0127f, 0.0093f};
constexpr std::array LineTimes{0.0311f, 0.0373f, 0.0419f, 0.0479f, 0.0557f, 0.0613f, 0.0709f, 0.0797f};

/// The pole of the one-pole low-pass that has `gain` (below 1) at `angle` radians a sample.
float PoleFor(float gain, float angle) {
    // So near 1 the divisor below would all but vanish; a pole of 0 leaves the signal undamped.
    if (gain > 0.9999f) return 0;
    const float half = (1 - gain * gain * std::cos(angle)) / (1 - gain * gain);
    // The two roots multiply to 1, so the smaller one is the stable pole.
    return half - std::sqrt(half * half - 1);
}

}  // namespace

Reverb::Reverb(float sampleRate, const ReverbSettings& settings)
    : _sampleRate(sampleRate),
      _lowShelf(sampleRate),
      _highCut(sampleRate),
      _approach(Frames(LongestEarlyDelay + LongestLateDelay)) {
    for (size_t i = 0; i < _diffusers.size(); ++i) {
        _diffusers[i].length = Frames(DiffuserTimes[i]);
        _diffusers[i].memory = DelayLine(_diffusers[i].length);
    }
    for (size_t i = 0; i < _lines.size(); ++i) _lines[i].memory = DelayLine(Frames(LineTimes[i]));
    Configure(settings);
}

void Reverb::Configure(const ReverbSettings& settings) {
    _lowShelf.SetLowShelf(settings.lowShelfHz, settings.lowShelfDb);
    _highCut.SetLowPass(settings.highCutHz);

    const float earlyDelay = std::clamp(settings.earlyDelaySeconds, 0.0f, LongestEarlyDelay);
    for (size_t i = 0; i < _reflections.size(); ++i) _reflections[i] = Frames(earlyDelay + ReflectionTimes[i]);
    _lateDelay = Frames(earlyDelay + std::clamp(settings.lateDelaySeconds, 0.0f, LongestLateDelay));
    for (Line& diffuser : _diffusers) diffuser.gain = 0.75f * std::clamp(settings.diffusion, 0.0f, 1.0f);

    const float size = std::lerp(0.3f, 1.0f, std::clamp(settings.density, 0.0f, 1.0f));
    const float highAngle =
        2 * std::numbers::pi_v<float> * std::clamp(settings.highReferenceHz / _sampleRate, 0.002f, 0.5f);
    const float highSpeedUp = 1 / std::clamp(settings.highDecayRatio, 0.1f, 1.0f) - 1;
    for (size_t i = 0; i < _lines.size(); ++i) {
        // Decibels lost in one pass, adding up to 60 over the decay time: at full size and 1.5
        // seconds the 0.0311 second line loses about 1.24. Longer lines lose more a pass, so all
        // fade together.
        const float lossDb = -60 * LineTimes[i] * size / std::max(settings.decaySeconds, 0.1f);
        _lines[i].length = Frames(LineTimes[i] * size);
        _lines[i].gain = DecibelsToGain(lossDb);
        // The low-pass takes only the extra loss at the high reference: a ratio of 0.5 gives a
        // speed-up of 1, which doubles the decibels lost there.
        _lines[i].damping = PoleFor(DecibelsToGain(lossDb * highSpeedUp), highAngle);
    }

    const float lateShare = std::clamp(settings.earlyLateMix, 0.0f, 1.0f);
    // The squares of the two shares add up to 1: an even mix gives each about 0.707.
    _earlyGain = DecibelsToGain(settings.wetDb) * std::sqrt(1 - lateShare);
    _lateGain = DecibelsToGain(settings.wetDb) * std::sqrt(lateShare);
    _dryGain = DecibelsToGain(settings.dryDb);
}

Stereo Reverb::Process(Stereo input) {
    // Written before the taps are read, so a delay of 1 is the current frame.
    _approach.Write(_highCut.Process(_lowShelf.Process(input.Mono())));
    return input * _dryGain + Reflect() * _earlyGain + Ring(Diffuse(_approach.Read(_lateDelay))) * _lateGain;
}

// At least 1, because a delay of 0 would read the slot to be written next, which holds the oldest
// sample.
int Reverb::Frames(float seconds) const { return std::max(1, int(seconds * _sampleRate)); }

// All-pass stages in series: each smears its input in time but keeps the level of every frequency,
// as the same gain feeds back and, negated, forward.
float Reverb::Diffuse(float input) {
    for (Line& diffuser : _diffusers) {
        const float delayed = diffuser.memory.Read(diffuser.length);
        const float fed = input + delayed * diffuser.gain + DenormalGuard;
        diffuser.memory.Write(fed);
        input = delayed - fed * diffuser.gain;
    }
    return input;
}

Stereo Reverb::Reflect() const {
    const auto tap = [this](int index) { return _approach.Read(_reflections[index]); };
    return {0.6f * tap(0) - 0.35f * tap(3), 0.55f * tap(1) + 0.4f * tap(2)};
}

Stereo Reverb::Ring(float input) {
    float sum = 0;
    for (Line& line : _lines) {
        const float delayed = line.memory.Read(line.length) * line.gain;
        line.state = delayed + (line.state - delayed) * line.damping;
        sum += line.state;
    }

    // A Householder reflection: every line feeds all the others, and no energy is gained or lost on the way.
    const float shared = sum * 2 / float(_lines.size());
    // Needs every state updated first, as `shared` sums them all. A lone state of 1 comes back as
    // 0.75 in one line and -0.25 in the other seven, whose squares still add up to 1.
    for (size_t i = 0; i < _lines.size(); ++i) {
        _lines[i].memory.Write(_lines[(i + 1) % _lines.size()].state - shared + (i % 3 ? input : -input) +
                               DenormalGuard);
    }
    return Stereo{_lines[0].state - _lines[2].state + _lines[4].state - _lines[6].state,
                  _lines[1].state - _lines[3].state + _lines[5].state - _lines[7].state} *
           0.3f;
}

}  // namespace engine
