/*
 * One layer is rendered for one note, in blocks of 16 frames. The constructor settles how long the
 * sound is held and creates the oscillators. For each block `Render` lets `Tune` set the pitch
 * step and the filters, then sends every frame from `Source` through `Shape` and applies pan and a
 * gliding level. Phases, filters, grains and the shared random generator all advance on the way,
 * so a tone is meant to be rendered once, and the order of the random draws is part of the result.
 * Layer, speech and generator are only referred to and must outlive the tone.
 */
#include "bake/sound/synth/Tone.h"

namespace bake {
namespace {

constexpr double Tau = 2 * std::numbers::pi;
/// Envelopes, sweeps and filters are worked out this many frames apart.
constexpr size_t ControlFrames = 16;
constexpr float FormantResonance = 7;
constexpr float LongestSeconds = 60;

/// Falls from 1 by 60 dB in `duration`.
float Dying(float time, float duration) { return std::exp(-6.9f * time / std::max(duration, 1e-4f)); }

// Semitones of a bend still left at `time`. Halving the time makes it linger: a bend of 12 over
// 0.1 s has about 0.4 left after 0.1 s.
float Settling(engine::Vec2 bend, float time) { return bend.x * Dying(time / 2, bend.y); }

/// Rounds off the jump of a saw or square, whose overtones would otherwise fold back as out-of-tune whistles.
float SoftenJump(float phase, float step) {
    // Subtracted from a saw, this pulls both sides of the jump to 0: at phase 0 it gives -1 -
    // (-1), and just before 1 it gives 1 - 1. Only one step on either side is touched, so `step`
    // must stay below 0.5 to keep the two stretches apart.
    if (phase < step) return -engine::Square(1 - phase / step);
    if (phase > 1 - step) return engine::Square(1 - (1 - phase) / step);
    return 0;
}

}  // namespace

// The formants start as copies of `_bandPass`, which has to stay declared before them.
Tone::Tone(const Layer& layer, const Note& note, std::span<const Stereo> speech, engine::RandomGenerator& random)
    : _layer(layer), _note(note), _speech(speech), _random(random), _formants(layer.formants.size(), _bandPass) {
    if (!speech.empty()) {
        // Speech raised by 12 semitones is read twice as fast, so 2 s of it are held for 1 s.
        _held = float(speech.size()) / SynthRate / SemitonesToRatio(note.semitones + note.shift);
    } else if (layer.IsSustained()) {
        _held = layer.length > 0 ? layer.length : note.seconds;
    } else {
        _held = layer.attack + layer.hold + layer.decay;
    }
    // Written as a negation so that NaN is refused too. A positive `_held` is also what allows the
    // later divisions by it.
    if (!(_held > 0 && _held + layer.release < LongestSeconds)) {
        throw std::invalid_argument(fmt::format("a layer lasts between 0 and {} seconds", LongestSeconds));
    }
    AddOscillators();
}

Samples Tone::Render() {
    Samples sound(FramesIn(_held + (_layer.IsSustained() ? _layer.release : 0)));
    const Stereo pan = PanGains(_layer.pan);
    float level = Level(0);
    for (size_t start = 0; start < sound.size(); start += ControlFrames) {
        Tune(float(start) / SynthRate);
        // The level glides to its value at the next block, since a jump every 16 frames would be
        // heard as a buzz. `Level` remembers its grain, so it must be asked for rising times.
        const float stride = (Level(float(start + ControlFrames) / SynthRate) - level) / ControlFrames;
        for (size_t i = start; i < std::min(start + ControlFrames, sound.size()); ++i) {
            sound[i] = Shape(Source()) * pan * (level += stride);
        }
    }
    FadeOut(sound, ControlFrames);
    return sound;
}

void Tone::AddOscillators() {
    const int copies = std::max(_layer.unison, 1);
    for (size_t mode = 0; mode < _layer.modes.size(); ++mode) {
        // The first mode is never jittered, so the note stays in tune.
        const float ratio =
            _layer.modes[mode] * SemitonesToRatio(mode > 0 ? _random.Range(-_layer.jitter, _layer.jitter) : 0);
        // Modes get 1, 0.67, 0.5 and so on. Dividing by the root of the copies keeps the power
        // steady: four copies have half the gain each.
        const float gain = 1 / (1 + 0.5f * float(mode)) / std::sqrt(float(copies));
        // Higher modes die sooner. With a damping of 0.5, a mode at ratio 3 loses another 60 dB
        // per decay on top of the envelope.
        const float speedUp = _layer.IsSustained() ? 0 : _layer.damping * std::max(ratio - 1, 0.0f);
        for (int copy = 0; copy < copies; ++copy) {
            // Copies spread evenly from -1 to 1, which sets both detuning and pan: three of them
            // sit at -1, 0 and 1.
            const float side = copies > 1 ? 2 * float(copy) / float(copies - 1) - 1 : 0;
            _oscillators.push_back({.ratio = ratio * SemitonesToRatio(side * _layer.detune),
                                    .gain = PanGains(0.8f * side) * gain,
                                    .loss = Dying(speedUp / SynthRate, _layer.decay),
                                    .phase = copies > 1 ? _random.Value() : 0});
        }
    }
}

float Tone::Envelope(float time) const {
    if (!_speech.empty()) return 1;
    // Attack and decay freeze at the release, which then fades from whatever level was reached.
    const float heldTime = std::min(time, _held);
    const float rise = _layer.attack > 0 ? std::min(heldTime / _layer.attack, 1.0f) : 1;
    const float fall = Dying(std::max(heldTime - _layer.attack - _layer.hold, 0.0f), _layer.decay);
    return rise * std::lerp(_layer.sustain, 1.0f, fall) * Dying(time - heldTime, _layer.release);
}

float Tone::Level(float time) {
    const float grain = time * _layer.rough.x;
    // Each grain glides from the previous random level to a new one between 0 and 2. `_grain`
    // starts at -1, so the first call already draws.
    if (_layer.rough.y > 0 && int(grain) != _grain) {
        _grain = int(grain);
        _grainLevels = {_grainLevels.y, 2 * engine::Square(_random.Value())};
    }
    const float rough = engine::SmoothStep(_grainLevels.x, _grainLevels.y, grain - float(_grain));
    // Starts at 1, so the sound begins in the dip of the tremolo: a depth of 0.5 starts at half
    // level and is full half a cycle later.
    const float tremolo = 0.5f + 0.5f * float(std::cos(Tau * _layer.tremolo.x * time));
    return Envelope(time) * _layer.gain.Linear(time / _held) * std::lerp(1.0f, rough, _layer.rough.y) *
           (1 - _layer.tremolo.y * tremolo);
}

void Tone::Tune(float time) {
    const float progress = time / _held;
    const float vibrato = _layer.vibrato.y * float(std::sin(Tau * _layer.vibrato.x * time));
    const float semitones = _note.semitones + _note.shift + Settling(_layer.bend, time) + vibrato;
    _step = _layer.pitch.Geometric(progress) * SemitonesToRatio(semitones) / SynthRate;
    // Modulation follows the envelope, so the tone grows duller as it fades.
    _fmDepth = _layer.fm.y * Envelope(time);

    const float shift = SemitonesToRatio(_note.shift);
    // Only the low and band pass follow the filter bend; the high pass and the formants move with
    // the note's shift alone.
    const float bent = shift * SemitonesToRatio(Settling(_layer.filterBend, time));
    const float resonance = std::max(_layer.resonance, 0.1f);
    if (_layer.lowPass.IsSet()) _lowPass.SetLowPass(_layer.lowPass.Geometric(progress) * bent, resonance);
    if (_layer.bandPass.IsSet()) _bandPass.SetBandPass(_layer.bandPass.Geometric(progress) * bent, resonance);
    if (_layer.highPass.IsSet()) _highPass.SetHighPass(_layer.highPass.Geometric(progress) * shift);
    for (size_t i = 0; i < _formants.size(); ++i) {
        _formants[i].SetBandPass(_layer.formants[i].Geometric(progress) * shift, FormantResonance);
    }
}

Stereo Tone::Source() {
    if (!_speech.empty()) {
        // A pitch of 440 Hz plays speech at its recorded speed. Reading starts at frame 1 because
        // the interpolation looks one frame back.
        const double frame = std::exchange(_speechFrame, _speechFrame + _step * SynthRate / 440);
        // An upward bend can use up the speech before the held time is over; the rest is silent.
        if (frame + 3 > double(_speech.size())) return {};
        const Stereo* near = &_speech[size_t(frame)];
        return engine::InterpolateSamples(near[-1], near[0], near[1], near[2], float(frame - std::floor(frame)));
    }
    if (_layer.wave == Wave::Noise || _layer.wave == Wave::Rumble) {
        const float hiss = _random.Range(-1.0f, 1.0f);
        // A leaky sum keeps mostly the low frequencies. The 0.2 matches its loudness to the hiss:
        // both have a root mean square of about 0.58.
        _rumble = _rumble * 0.98f + hiss * 0.2f;
        return _layer.wave == Wave::Noise ? Stereo{hiss, hiss} : Stereo{_rumble, _rumble};
    }
    Stereo sum;
    for (Oscillator& oscillator : _oscillators) {
        sum += oscillator.gain * Oscillate(oscillator);
        // The tiny offset keeps a dying gain out of the denormal range, where arithmetic can be
        // very slow.
        oscillator.gain = oscillator.gain * oscillator.loss + Stereo{engine::DenormalGuard, engine::DenormalGuard};
    }
    return sum;
}

float Tone::Oscillate(Oscillator& oscillator) const {
    const float step = _step * oscillator.ratio;
    // The phase is never wrapped: `fm.x` may be a fraction, and wrapping before multiplying by it
    // would make the modulator jump.
    const double cycles = std::exchange(oscillator.phase, oscillator.phase + step);
    // Above about 21 kHz an oscillator is silent, as it would soon fold back. Its phase has
    // already moved on, so it returns in step.
    if (step > 0.48f) return 0;
    const auto fraction = [](double value) { return float(value - double(int64_t(value))); };
    const float phase = fraction(cycles);
    switch (_layer.wave) {
        // The offset of 0.75 makes the triangle start at 0 and rise to 1 at a quarter cycle, like
        // the sine.
        case Wave::Triangle: return 4 * std::abs(fraction(cycles + 0.75) - 0.5f) - 1;
        case Wave::Saw: return 2 * phase - 1 - SoftenJump(phase, step);
        case Wave::Square:
            // A square jumps up at 0 and down at one half, so the second correction is half a
            // cycle away and has the opposite sign.
            return (phase < 0.5f ? 1.0f : -1.0f) + SoftenJump(phase, step) - SoftenJump(fraction(cycles + 0.5), step);
        default:
            return std::sin(float(Tau) * phase +
                            (_fmDepth > 0 ? _fmDepth * std::sin(float(Tau) * fraction(cycles * _layer.fm.x)) : 0));
    }
}

Stereo Tone::Shape(Stereo frame) {
    if (!_formants.empty()) {
        Stereo mouth;
        // The formants work side by side on the same input, not one after the other, so each adds
        // its own peak.
        for (engine::Filter<Stereo>& formant : _formants) mouth += formant.Process(frame);
        frame = mouth * 3.0f;
    }
    // A sharper band lets less of the sound through; the root makes up for it, doubling the gain
    // at a resonance of 4.
    if (_layer.bandPass.IsSet()) frame = _bandPass.Process(frame) * std::sqrt(std::max(_layer.resonance, 1.0f));
    if (_layer.lowPass.IsSet()) frame = _lowPass.Process(frame);
    if (_layer.highPass.IsSet()) frame = _highPass.Process(frame);
    // Drive comes last, so the overtones it adds are not filtered, and `tanh` keeps each ear
    // within -1 to 1.
    if (_layer.drive > 0)
        frame = {std::tanh(frame.left * (1 + _layer.drive)), std::tanh(frame.right * (1 + _layer.drive))};
    return frame;
}

}  // namespace bake
