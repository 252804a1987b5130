#pragma once

#include <optional>
#include <string>
#include <vector>

#include "bake/sound/synth/Speech.h"
#include "engine/assets/Data.h"
#include "engine/base/Math.h"

namespace bake {

/// A number, or several that are passed through evenly while a layer sounds.
struct Sweep {
    std::vector<float> values;

    static Sweep FromData(const engine::Data& data);

    bool IsSet() const { return !values.empty(); }
    float Linear(float progress) const;
    /// For frequencies, which the ear hears by ratio.
    float Geometric(float progress) const;
};

enum class Wave {
    Sine,
    Triangle,
    Saw,
    Square,
    Noise,   ///< A hiss.
    Rumble,  ///< Noise that leans towards the bass.
};

/// One strand of a sound: a source, through filters, under an envelope, played once or many times.
struct Layer {
    static void Describe(engine::Schema<Layer>& schema);

    Wave wave = Wave::Sine;
    std::string say;              ///< Spoken text as the source, in place of the wave.
    Speaker speaker;              ///< Who says it.
    Sweep pitch{{440}};           ///< Hertz. In an instrument, 440 is the written note.
    std::vector<float> modes{1};  ///< Pitches that sound together, as ratios: the overtones of a struck object.
    float damping = 0.5f;         ///< How much sooner the higher modes die.
    float jitter = 0;             ///< Semitones by which each higher mode is off, anew for every strike.
    int unison = 1;               ///< Copies that are out of tune with each other and spread from left to right.
    float detune = 0.15f;         ///< Semitones between the middle and the outermost copy.
    engine::Vec2 bend{0};         ///< Starts this many semitones off and settles within this many seconds.
    engine::Vec2 vibrato{0};      ///< Hertz, semitones.
    engine::Vec2 fm{0};  ///< Ratio and depth of a tone that modulates a sine; the depth dies with the envelope.
    float drive = 0;     ///< Saturation after the filters; 1 is warm, 10 is fuzz.

    Sweep lowPass;                ///< Hertz.
    Sweep highPass;               ///< Hertz.
    Sweep bandPass;               ///< Hertz.
    float resonance = 0.71f;      ///< Of the low-pass and the band-pass; 5 whistles.
    engine::Vec2 filterBend{0};   ///< As `bend`, for those two filters.
    std::vector<Sweep> formants;  ///< Hertz of the resonances of a mouth: [730, 1090, 2440] is "ah".

    Sweep gain{{1}};
    float pan = 0;            ///< -1 is left, 1 right.
    float attack = 0.001f;    ///< Seconds to full level.
    float hold = 0;           ///< Seconds at full level.
    float decay = 0.2f;       ///< Seconds in which it then dies away, or sinks to `sustain`.
    float sustain = 0;        ///< Above 0, the level it keeps for the length of the note, the loop or `length`.
    float length = 0;         ///< Seconds; 0 leaves it to the note or loop.
    float release = 0.05f;    ///< Seconds in which a sustained layer dies afterwards.
    engine::Vec2 tremolo{0};  ///< Hertz and depth (0..1) of a regular swell.
    engine::Vec2 rough{0};    ///< Hertz and depth (0..1) of an irregular one: grit, splatter, flutter.

    float at = 0;              ///< Seconds before it starts.
    int repeat = 1;            ///< Times it is played...
    float every = 0;           ///< ...this many seconds apart,
    float scatter = 0;         ///< each later by up to this many seconds and at a level of its own,
    float spread = 0;          ///< each off by up to this many semitones,
    std::vector<float> steps;  ///< each moved by the next of these semitones,
    float fade = 1;            ///< and the latest at this share of the first one's level.

    bool IsSustained() const { return sustain > 0; }
};

}  // namespace bake
