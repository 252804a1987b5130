#pragma once

#include "engine/audio/AudioSource.h"
#include "game/core/Game.h"
#include "game/core/sound/IPlayingSound.h"

namespace fernwick {

/// A play on an audio source. It does not count as playing while paused, and has no parameters, meter or equaliser.
class SourcePlayingSound final : public IPlayingSound {
public:
    explicit SourcePlayingSound(Ref<AudioSource> source) : _source(source) {}

    /// Cuts it off from a source that moves on to another sound.
    void Detach() { _source = nullptr; }

    bool IsPlaying() const override { return _source && _source->IsPlaying(); }
    void Stop() override;
    void SetPaused(bool paused) override;

    float Volume() const override { return _source ? _source->Volume() : 0; }
    void SetVolume(float volume) override;
    float Pitch() const override { return _source ? _source->Pitch() : 1; }
    void SetPitch(float pitch) override;

    int TimelinePositionMs() const override { return IsPlaying() ? _source->TimelinePositionMs() : 0; }
    int TimelineLengthMs() const override;

    bool TrySetParameter(std::string_view, float) override { return false; }
    bool TryGetPeakLevel(float& peakLevel) override;
    bool TrySetBassBoost(float, float) override { return false; }

private:
    Ref<AudioSource> _source;
};

}  // namespace fernwick
