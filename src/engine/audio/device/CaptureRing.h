#pragma once

#include <atomic>
#include <vector>

#include "engine/audio/mixer/SampleSource.h"
#include "engine/audio/mixer/VoiceSettings.h"

namespace engine {

/// The last seconds of a microphone, mono at `MixRate`. One thread writes while any others read. Played as a source,
/// it loops for ever.
class CaptureRing final : public SampleSource {
public:
    explicit CaptureRing(int size) : _samples(size) {}

    int Size() const { return int(_samples.size()); }
    /// The index at which the next sample will be written.
    int Position() const { return _position.load(std::memory_order_acquire); }

    void Write(std::span<const float> samples);
    /// Copies samples from index `first` on, wrapping round.
    void ReadSamples(int first, std::span<float> samples) const;

    int SampleRate() const override { return MixRate; }
    std::optional<int64_t> Length() const override { return std::nullopt; }
    void Read(int64_t first, std::span<Stereo> frames) const override;

private:
    float At(int64_t index) const;

    std::vector<std::atomic<float>> _samples;
    std::atomic<int> _position = 0;
};

}  // namespace engine
