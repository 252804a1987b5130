#pragma once

#include "engine/audio/mixer/EffectChain.h"
#include "engine/audio/mixer/SampleSource.h"

namespace engine {

/// What the main thread last asked of one voice. The pointers hold until the voice reports that it has ended.
struct VoiceOrder {
    uint32_t serial = 0;  ///< Tells one play in this slot from the next; 0 when the slot is free.
    SampleSource* source = nullptr;
    EffectChain* effects = nullptr;
    int64_t firstFrame = 0;
    VoiceSettings settings;
};

/// One playing sound as the mixing thread sees it.
///
/// How far it moves in a block depends on its pitch and pause alone, never on whether it is heard or on whether its
/// stream has kept up. That is what holds the stems of a song together.
class Voice {
public:
    static constexpr int BlockFrames = 256;

    Voice() = default;
    explicit Voice(const VoiceOrder& order);

    uint32_t Serial() const { return _serial; }
    VoiceStatus Status() const { return {_frame, std::max(_peak, _previousPeak), _ended}; }

    /// Plays up to `BlockFrames` frames and adds them to `output`, which is empty when nobody listens.
    void Mix(const VoiceOrder& order, int frames, std::span<Stereo> output, bool mayWait);

private:
    void Resample(SampleSource& source, double step, std::span<Stereo> block, bool mayWait) const;
    void Meter(std::span<const Stereo> block, int frames);

    uint32_t _serial = 0;
    double _frame = 0;
    float _volume = 0;
    Stereo _placement;
    float _gate = 0;  ///< Falls to 0 on a pause and rises again after it, so that neither clicks.
    float _fade = 1;
    float _peak = 0;
    float _previousPeak = 0;
    int _meteredFrames = 0;
    bool _ended = false;
};

}  // namespace engine
