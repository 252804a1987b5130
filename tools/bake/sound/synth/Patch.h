#pragma once

#include "bake/sound/synth/Tone.h"

namespace bake {

/// Layers that make one sound, an effect or an instrument, and what is done to their sum.
struct Patch {
    static void Describe(engine::Schema<Patch>& schema);

    std::vector<Layer> layers;
    float transpose = 0;     ///< Semitones; makes a smaller or bigger object of the same kind.
    float lowPass = 0;       ///< Hertz; 0 for none.
    float highPass = 20;     ///< Hertz.
    engine::Vec2 reverb{0};  ///< Seconds of decay, and level (0..1).

    Samples Render(Note note, engine::RandomGenerator& random) const;
    /// Exactly `note.seconds` long, and without a seam when repeated.
    Samples RenderLoop(Note note, engine::RandomGenerator& random) const;
};

}  // namespace bake
