/*
 * Text is spoken by Flite, resampled to `SynthRate`, trimmed of its pauses and scaled to a peak of
 * 1. A speaker's size is shared between two steps that must agree: Flite speaks faster by that
 * factor, and the resampler plays the result slower by the same factor. At size 1.25 and speed 1,
 * speech is squeezed to 0.8 of its length and then stretched by 1.25, so the tempo holds while
 * pitch and timbre drop.
 */
#include "bake/sound/synth/Speech.h"

#include <cctype>
#include <cstdlib>

#include <flite/flite.h>

#include "engine/assets/Schema.h"
#include "engine/audio/dsp/Filter.h"

extern "C" {
// C linkage lets these names match the symbols in Flite's voice libraries.
cst_voice* register_cmu_us_awb(const char* folder);
cst_voice* register_cmu_us_rms(const char* folder);
cst_voice* register_cmu_us_slt(const char* folder);
cst_voice* register_cmu_us_kal16(const char* folder);
}

namespace bake {
namespace {

struct FliteVoice {
    cst_voice* (*load)(const char*);
    float melodyHertz;  ///< How far it usually strays from its mean pitch.
};

/// In the order of `Throat`.
constexpr std::array<FliteVoice, 4> Voices{
    {{register_cmu_us_awb, 25}, {register_cmu_us_rms, 24}, {register_cmu_us_slt, 27}, {register_cmu_us_kal16, 14}}};

struct Recording {
    std::vector<float> samples;
    int sampleRate = 0;
};

// The samples keep Flite's 16-bit integer scale, up to 32768, until `Speak` normalises them. They
// are copied out before `wave` is freed.
Recording RunFlite(const Speaker& speaker, const std::string& text) {
    // Flite keeps global state and draws its breath noise from rand(): one caller at a time, each from the same seed.
    static std::mutex mutex;
    const std::scoped_lock lock(mutex);
    [[maybe_unused]] static const int initialised = flite_init();
    std::srand(1);

    // Playing the recording slower makes the speaker bigger; asking for quicker speech here restores the tempo.
    const FliteVoice& choice = Voices[size_t(speaker.throat)];
    cst_voice* voice = choice.load(nullptr);
    // All three features are set on each call, so that none lingers from an earlier speaker.
    flite_feat_set_float(voice->features, "duration_stretch", 1 / (speaker.speed * speaker.size));
    flite_feat_set_float(voice->features, "f0_shift", SemitonesToRatio(speaker.pitch));
    flite_feat_set_float(voice->features, "int_f0_target_stddev", choice.melodyHertz * speaker.melody);

    const std::unique_ptr<cst_wave, decltype(&delete_wave)> wave(flite_text_to_wave(text.c_str(), voice), delete_wave);
    if (!wave) throw std::invalid_argument(fmt::format("Flite cannot say \"{}\"", text));
    return {{wave->samples, wave->samples + wave->num_samples}, wave->sample_rate};
}

Samples Resample(const Recording& recording, float size) {
    // Recorded frames per output frame: 16000 Hz at size 2 gives about 0.18, twice as many frames
    // as at size 1 and an octave lower.
    const double step = recording.sampleRate / double(size) / SynthRate;
    engine::Filter<float> images(SynthRate);
    engine::Filter<float> rumble(SynthRate);
    // Interpolation leaves mirror images above half the recording's rate, which size moves too:
    // 16000 Hz at size 1 is cut at 7200 Hz.
    images.SetLowPass(0.45f * float(recording.sampleRate) / size);
    rumble.SetHighPass(70);

    Samples sound;
    // Interpolation reads one frame before the position and two after it, hence the start at 1 and
    // the early stop.
    for (double position = 1; position + 3 < double(recording.samples.size()); position += step) {
        const float* near = &recording.samples[size_t(position)];
        const float raw =
            engine::InterpolateSamples(near[-1], near[0], near[1], near[2], float(std::fmod(position, 1)));
        const float sample = rumble.Process(images.Process(raw));
        sound.push_back({sample, sample});
    }
    return sound;
}

// Speech is whatever exceeds a fortieth of the peak. Up to 30 ms are kept before it and 60 ms
// after, as word endings fade slowly.
void TrimPauses(Samples& sound) {
    const auto isSpeech = [floor = Peak(sound) / 40](const Stereo& frame) { return frame.Peak() > floor; };
    const ptrdiff_t margin = ptrdiff_t(FramesIn(0.03));
    const ptrdiff_t before = std::find_if(sound.begin(), sound.end(), isSpeech) - sound.begin();
    const ptrdiff_t after = std::find_if(sound.rbegin(), sound.rend(), isSpeech) - sound.rbegin();
    sound = Samples(sound.begin() + std::max<ptrdiff_t>(before - margin, 0),
                    sound.end() - std::max<ptrdiff_t>(after - 2 * margin, 0));
    // Each pass fades the end and reverses, so the second pass fades the start and restores the
    // order.
    for (int end = 0; end < 2; ++end) {
        FadeOut(sound, margin / 2);
        std::ranges::reverse(sound);
    }
}

}  // namespace

void Speaker::Describe(engine::Schema<Speaker>& schema) {
    schema.Field("throat", &Speaker::throat)
        .Field("pitch", &Speaker::pitch)
        .Field("size", &Speaker::size)
        .Field("speed", &Speaker::speed)
        .Field("melody", &Speaker::melody);
}

Samples Speak(const Speaker& speaker, const std::string& text) {
    if (speaker.size < 0.4f || speaker.size > 2.5f || speaker.speed < 0.2f) {
        throw std::invalid_argument("a speaker's size is 0.4 to 2.5, and its speed at least 0.2");
    }
    // The cast matters: `isalnum` is undefined for negative characters, which UTF-8 bytes can be.
    if (std::ranges::none_of(text, [](unsigned char letter) { return std::isalnum(letter); })) {
        throw std::invalid_argument(fmt::format("there is nothing to say in \"{}\"", text));
    }
    Samples sound = Resample(RunFlite(speaker, text), speaker.size);
    TrimPauses(sound);
    Scale(sound, 1 / Peak(sound));
    return sound;
}

}  // namespace bake
