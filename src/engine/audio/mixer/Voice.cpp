#include "engine/audio/mixer/Voice.h"

#include <cstring>

#include "engine/audio/dsp/Interpolate.h"

namespace engine {
namespace {

constexpr int FastestStep = 8;  ///< Source frames for each mixed frame.
constexpr float RampFrames = 0.01f * MixRate;
constexpr int MeterWindowFrames = 1024;

/// Room for frames that are written before they are read: a list of `Stereo` would be zeroed first, each time, which
/// costs more than filling it.
template <size_t Frames>
class Scratch {
public:
    std::span<Stereo> First(size_t count) { return {reinterpret_cast<Stereo*>(_bytes.data()), count}; }

private:
    alignas(Stereo) std::array<std::byte, Frames * sizeof(Stereo)> _bytes;
};

/// Four floats in one register, on any processor: two frames side by side.
using Lanes = float __attribute__((vector_size(16)));

float Approach(float value, float wanted, float stride) { return std::clamp(wanted, value - stride, value + stride); }

/// A gain on its way from one value to another across a block.
template <class Gain>
struct Ramp {
    Gain from;
    Gain to;

    void Apply(std::span<Stereo> block) const {
        const Gain stride = (to - from) * (1.0f / float(block.size()));
        size_t i = 0;
        if constexpr (std::is_same_v<Gain, float>) {
            // Two frames at a time, each lane's gain worked out as alone: the counts are whole numbers, exact in a
            // float, however they are reached.
            for (Lanes steps = {1, 1, 2, 2}; i + 2 <= block.size(); i += 2, steps += 2) {
                Lanes frames;
                std::memcpy(&frames, &block[i], sizeof frames);
                frames *= from + stride * steps;
                std::memcpy(static_cast<void*>(&block[i]), &frames, sizeof frames);
            }
        }
        for (; i < block.size(); ++i) block[i] = block[i] * (from + stride * float(i + 1));
    }
};

}  // namespace

Voice::Voice(const VoiceOrder& order)
    : _serial(order.serial),
      _frame(double(order.firstFrame)),
      _volume(order.settings.volume),
      _placement(order.settings.placement),
      // From the top, a sound starts at full level to keep its attack. From the middle that would click.
      _gate(order.settings.paused || order.firstFrame != 0 ? 0.0f : 1.0f) {}

void Voice::Mix(const VoiceOrder& order, int frames, std::span<Stereo> output, bool mayWait) {
    if (_ended) return;
    const VoiceSettings& settings = order.settings;
    if (settings.paused && _gate == 0) {
        _ended = settings.stopping;
        _peak = _previousPeak = 0;
        return;
    }

    const float stride = float(frames) / RampFrames;
    Ramp<float> level{_volume * _gate * _fade};
    _volume = Approach(_volume, settings.volume, stride);
    _gate = Approach(_gate, settings.paused ? 0.0f : 1.0f, stride);
    if (settings.stopping)
        _fade = Approach(_fade, 0, float(frames) / std::max(settings.fadeSeconds * MixRate, RampFrames));
    level.to = _volume * _gate * _fade;

    Ramp<Stereo> placement{_placement};
    placement.to = _placement = {Approach(_placement.left, settings.placement.left, stride),
                                 Approach(_placement.right, settings.placement.right, stride)};

    const double step =
        std::clamp(double(settings.pitch) * order.source->SampleRate() / MixRate, 0.0, double(FastestStep));
    const bool sounds = level.from > 0 || level.to > 0;
    const bool heard = !output.empty() && (placement.from.Peak() > 0 || placement.to.Peak() > 0);
    order.source->Advance(int64_t(_frame) - 1);
    if (sounds && (heard || settings.metered)) {
        Scratch<BlockFrames> storage;
        const std::span<Stereo> block = storage.First(size_t(frames));
        Resample(*order.source, step, block, mayWait);
        if (settings.mono) std::ranges::for_each(block, [](Stereo& frame) { frame.left = frame.right = frame.Mono(); });
        if (order.effects) order.effects->Process(settings.effects, block);
        level.Apply(block);
        if (settings.metered) Meter(block, frames);
        // Metered and unheard, as without a device, the block is done with.
        if (!output.empty()) {
            placement.Apply(block);
            for (size_t i = 0; i < output.size(); ++i) output[i] += block[i];
        }
    } else {
        Meter({}, frames);
    }

    _frame += step * frames;
    const std::optional<int64_t> length = order.source->Length();
    _ended = _fade == 0 || (length && _frame >= double(*length));
}

void Voice::Resample(SampleSource& source, double step, std::span<Stereo> block, bool mayWait) const {
    // The interpolation looks one frame back and two ahead.
    const int64_t first = int64_t(_frame) - 1;
    const double offset = _frame - double(first);
    const int needed = int(offset + step * double(block.size())) + 3;
    if (mayWait) source.Prefetch(needed);

    Scratch<BlockFrames * FastestStep + 5> storage;
    const std::span<Stereo> frames = storage.First(size_t(needed));
    source.Read(first, frames);
    InterpolateFrames(frames.data(), offset, step, block);
}

void Voice::Meter(std::span<const Stereo> block, int frames) {
    if (_meteredFrames >= MeterWindowFrames) {
        _previousPeak = std::exchange(_peak, 0.0f);
        _meteredFrames = 0;
    }
    // Four frames side by side: the highest of the same samples, whatever their order.
    std::array<float, 4> peaks{_peak, 0, 0, 0};
    size_t i = 0;
    for (; i + 4 <= block.size(); i += 4) {
        for (size_t lane = 0; lane < 4; ++lane) peaks[lane] = std::max(peaks[lane], block[i + lane].Peak());
    }
    for (; i < block.size(); ++i) peaks[0] = std::max(peaks[0], block[i].Peak());
    _peak = std::max(std::max(peaks[0], peaks[1]), std::max(peaks[2], peaks[3]));
    _meteredFrames += frames;
}

}  // namespace engine
