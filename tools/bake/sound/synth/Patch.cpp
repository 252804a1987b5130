/*
 * Renders a patch either as a single sound or as a seamless loop. Both ways mix the layers first
 * and then run the sum through `Finish`; a single sound has its tail trimmed, while a loop folds
 * it back onto its start. All chance comes from the one generator passed in, so the order of
 * layers and repeats affects the result.
 */
#include "bake/sound/synth/Patch.h"

#include "engine/assets/Schema.h"
#include "engine/audio/dsp/Reverb.h"

namespace bake {
namespace {

constexpr float LoopBlendSeconds = 0.12f;

Samples RenderLayer(const Layer& layer, const Note& note, engine::RandomGenerator& random) {
    // Spoken once and shared by all repeats.
    const Samples speech = layer.say.empty() ? Samples() : Speak(layer.speaker, layer.say);
    // The latest start possible: four repeats 0.1 seconds apart with a scatter of 0.05 give 0.35.
    const float span = layer.every * float(layer.repeat - 1) + layer.scatter;
    Samples sound;
    for (int i = 0; i < layer.repeat; ++i) {
        const float time = i == 0 ? 0 : layer.every * float(i) + random.Range(0.0f, layer.scatter);
        Note own = note;
        own.shift += random.Range(-layer.spread, layer.spread);
        own.semitones += layer.steps.empty() ? 0 : layer.steps[i % layer.steps.size()];
        // Fades by ratio over time: with a fade of 0.25, a repeat halfway through the span plays
        // at 0.5. A span of 0 would divide by zero.
        float gain = span > 0 ? std::pow(layer.fade, time / span) : 1;
        if (layer.scatter > 0) gain *= random.Range(0.4f, 1.0f);
        MixInto(sound, Tone(layer, own, speech, random).Render(), FramesIn(layer.at + time), {gain, gain});
    }
    return sound;
}

/// Both filters and the room, with the tail that the room adds.
void Finish(const Patch& patch, Samples& sound) {
    // The filters and the room need frames to ring into, so the silence is added before they run.
    sound.resize(sound.size() + FramesIn(0.1 + patch.reverb.x));
    engine::Filter<Stereo> lowPass(SynthRate);
    engine::Filter<Stereo> highPass(SynthRate);
    if (patch.lowPass > 0) lowPass.SetLowPass(patch.lowPass);
    highPass.SetHighPass(patch.highPass);
    for (Stereo& frame : sound) frame = highPass.Process(lowPass.Process(frame));

    // Leaving here also keeps a level of 0 away from the logarithm.
    if (patch.reverb.y <= 0) return;
    engine::Reverb reverb(SynthRate, {.decaySeconds = patch.reverb.x,
                                      .earlyDelaySeconds = 0.008f,
                                      .lateDelaySeconds = 0.005f,
                                      .highCutHz = 11000,
                                      .earlyLateMix = 0.85f,
                                      .wetDb = 20 * std::log10(patch.reverb.y)});
    for (Stereo& frame : sound) frame = reverb.Process(frame);
}

}  // namespace

void Patch::Describe(engine::Schema<Patch>& schema) {
    schema.Field("layers", &Patch::layers)
        .Field("transpose", &Patch::transpose)
        .Field("lowPass", &Patch::lowPass)
        .Field("highPass", &Patch::highPass)
        .Field("reverb", &Patch::reverb);
}

Samples Patch::Render(Note note, engine::RandomGenerator& random) const {
    note.shift += transpose;
    Samples sound;
    for (const Layer& layer : layers) MixInto(sound, RenderLayer(layer, note, random), 0);
    Finish(*this, sound);
    TrimTail(sound);
    return sound;
}

Samples Patch::RenderLoop(Note note, engine::RandomGenerator& random) const {
    // Taken before the note is lengthened; the extra 0.12 seconds are what `BlendIntoLoop` fades
    // into the start.
    const size_t length = FramesIn(note.seconds);
    note.shift += transpose;
    note.seconds += LoopBlendSeconds;
    Samples sound;
    for (const Layer& layer : layers) {
        Samples strand = RenderLayer(layer, note, random);
        // Layers that die away or have a length of their own are not blended; whatever they have
        // beyond the loop's end is wrapped round below.
        if (layer.IsSustained() && layer.length == 0) {
            strand.resize(FramesIn(note.seconds));
            BlendIntoLoop(strand, length);
        }
        MixInto(sound, strand, 0);
    }
    // Filters and rooms are linear, so wrapping their tail round gives just what endless repeats would.
    Finish(*this, sound);
    WrapIntoLoop(sound, length);
    return sound;
}

}  // namespace bake
