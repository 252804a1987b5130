#pragma once

#include <memory>
#include <vector>

#include "engine/audio/dsp/Limiter.h"
#include "engine/audio/mixer/TripleBuffer.h"
#include "engine/audio/mixer/Voice.h"

namespace engine {

/// Mixes voices into stereo at `MixRate`.
///
/// The main thread starts voices and changes their settings; nothing of that is heard until `Commit`, and then all of
/// it on the same sample. `Render` and `Skip` may run on one other thread. The two sides swap whole snapshots, so there
/// is no lock between them and no queue that could overflow.
class Mixer {
public:
    static constexpr int MaxVoices = 256;

    enum class Pace {
        Device,   ///< `Render` must never wait: someone else prefetches the sources.
        Patient,  ///< `Render` reads files as it needs them.
    };

    explicit Mixer(Pace pace) : _pace(pace) {}

    /// The new voice, or none when all are busy. It is the caller's until `Release`.
    std::optional<int> Start(std::shared_ptr<SampleSource> source, int64_t firstFrame = 0);
    VoiceSettings& Settings(int voice) { return _slots[voice].settings; }
    /// As of the last `Collect`.
    const VoiceStatus& Status(int voice) const { return _slots[voice].status; }
    /// Gives a voice back. If it still sounds, it fades out first.
    void Release(int voice);

    void Commit();
    /// Fetches what the voices have done, and frees those that were released and have ended.
    void Collect();

    void Render(std::span<Stereo> output);
    /// Lets time pass unheard. Only metered voices cost more than a few additions.
    void Skip(int frames);

private:
    struct Slot {
        uint32_t serial = 0;
        std::shared_ptr<SampleSource> source;
        std::unique_ptr<EffectChain> effects;
        int64_t firstFrame = 0;
        VoiceSettings settings;
        VoiceStatus status;
        bool released = false;
    };

    struct VoiceReport {
        uint32_t serial = 0;
        VoiceStatus status;
    };

    template <class Entry>
    struct Snapshot {
        int count = 0;
        std::array<Entry, MaxVoices> entries;
    };

    void Run(int frames, std::span<Stereo> output);

    const Pace _pace;

    std::vector<Slot> _slots;
    uint32_t _lastSerial = 0;

    TripleBuffer<Snapshot<VoiceOrder>> _orders;
    TripleBuffer<Snapshot<VoiceReport>> _reports;

    std::array<Voice, MaxVoices> _voices;
    Limiter _limiter{MixRate, 0.95f};
};

}  // namespace engine
