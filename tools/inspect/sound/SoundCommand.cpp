/*
 * Plays the clips of a sound event one after another through the engine's mixer, captures the
 * output and prints its length, peak and mean level. PlayThrough steps the engine past the end of
 * each clip before it returns, so the clips follow each other in one recording, which PrintLevels
 * measures as a whole.
 */
#include <CLI/CLI.hpp>

#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/audio/clips/SoundFile.h"
#include "inspect/frame/Command.h"
#include "inspect/frame/ScratchEngine.h"

namespace inspect {

using namespace engine;

namespace {

// The floor of 1e-6 gives silence as -120 dB instead of minus infinity. A gain of 0.5 gives about
// -6 dB.
float Decibels(double gain) { return float(20 * std::log10(std::max(gain, 1e-6))); }

void PrintLevels(std::string_view address, std::span<const Stereo> frames) {
    float peak = 0;
    double energy = 0;
    for (const Stereo& frame : frames) {
        peak = Max(peak, frame.Peak());
        // Squaring comes before the mix to mono, so channels of opposite sign cannot cancel out.
        // The root of the mean of these values is the mean level.
        energy += (frame * frame).Mono();
    }
    fmt::print("{}: {:.2f} s, peak {:.1f} dB, mean {:.1f} dB\n", address, double(frames.size()) / MixRate,
               Decibels(peak), Decibels(std::sqrt(energy / double(frames.size()))));
}

struct SoundArguments {
    void Run() const {
        const ScratchEngine scratch;
        const Asset<AudioEvent> event = Assets::Load<AudioEvent>(address);
        Audio::AddEvent(event);
        Audio::CaptureOutput();
        for (size_t clip = 0; clip < event->clips.size(); ++clip) PlayThrough(*event, clip);

        const std::vector<Stereo> frames = Audio::TakeOutput();
        PrintLevels(address, frames);
        if (!out.empty()) SoundFile::Write(out, frames, MixRate);
    }

    /// A loop goes round twice, so that its seam can be heard.
    void PlayThrough(const AudioEvent& event, size_t clip) const {
        const AudioInstance sound = Audio::Play(event.clips[clip], event.settings);
        sound.SetPitch(event.settings.pitch);
        sound.SetPosition({0, 0, distance});
        // A loop of 3 s at pitch 1.5 plays for 3 * 2 / 1.5 = 4 s. The floor of 0.1 keeps a pitch
        // of 0 from dividing by zero.
        const double seconds =
            event.clips[clip]->Length() * (event.settings.loop ? 2 : 1) / Max(event.settings.pitch, 0.1f);

        Engine::Current().Step(0);
        Engine::Current().Step(seconds);
        sound.Stop();
        Engine::Current().Step(0);
        // The capture goes on after Stop, so this step outlasts the fade before the next clip
        // starts.
        Engine::Current().Step(event.settings.fadeOut + 0.1);
    }

    std::string address;
    std::string out;
    float distance = 1;
};

Command::Run Prepare(CLI::App& options) {
    const auto arguments = std::make_shared<SoundArguments>();
    options.add_option("event", arguments->address, "Its address, such as sounds/ui#coin")->required();
    options.add_option("--out", arguments->out, "The WAV file to write");
    options.add_option("--distance", arguments->distance, "Metres in front of the listener");
    return [arguments] { arguments->Run(); };
}

const bool Registered = Register({"sound", "Plays every clip of an event through the mixer and measures it", Prepare});

}  // namespace
}  // namespace inspect
