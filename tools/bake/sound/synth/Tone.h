#pragma once

#include "bake/sound/synth/Layer.h"
#include "engine/audio/dsp/Filter.h"
#include "engine/base/Random.h"

namespace bake {

/// What may differ between two plays of the same layers.
struct Note {
    float semitones = 0;  ///< Moves the pitch, as on a keyboard.
    float shift = 0;      ///< Semitones that move the filters as well, as if the object were smaller.
    float seconds = 1;    ///< How long sustained layers are held.
};

/// A single play of a layer.
class Tone {
public:
    /// `speech` is the layer's spoken text, when it has one.
    Tone(const Layer& layer, const Note& note, std::span<const Stereo> speech, engine::RandomGenerator& random);

    Samples Render();

private:
    struct Oscillator {
        float ratio = 1;
        Stereo gain;
        float loss = 1;  ///< Factor on the gain for each frame.
        double phase = 0;
    };

    void AddOscillators();
    float Envelope(float time) const;
    float Level(float time);
    void Tune(float time);
    Stereo Source();
    float Oscillate(Oscillator& oscillator) const;
    Stereo Shape(Stereo frame);

    const Layer& _layer;
    const Note _note;
    const std::span<const Stereo> _speech;
    engine::RandomGenerator& _random;
    float _held = 0;  ///< Seconds until the release, which sweeps span.

    std::vector<Oscillator> _oscillators;
    float _step = 0;  ///< Cycles a frame.
    float _fmDepth = 0;
    double _speechFrame = 1;
    float _rumble = 0;
    int _grain = -1;
    engine::Vec2 _grainLevels{1};

    engine::Filter<Stereo> _lowPass{SynthRate};
    engine::Filter<Stereo> _highPass{SynthRate};
    engine::Filter<Stereo> _bandPass{SynthRate};
    std::vector<engine::Filter<Stereo>> _formants;
};

}  // namespace bake
