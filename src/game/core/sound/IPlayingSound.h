#pragma once

#include <memory>
#include <string_view>

namespace fernwick {

/// One play of a `Sound`. Once that has ended or been stopped, every call is harmless and gives its default.
class IPlayingSound {
public:
    virtual ~IPlayingSound() = default;

    virtual bool IsPlaying() const = 0;
    virtual void Stop() = 0;
    virtual void SetPaused(bool paused) = 0;

    /// A factor on the sound's own volume; 0 once it is over.
    virtual float Volume() const = 0;
    virtual void SetVolume(float volume) = 0;
    /// Playback speed; 1 once it is over.
    virtual float Pitch() const = 0;
    virtual void SetPitch(float pitch) = 0;

    virtual int TimelinePositionMs() const = 0;
    virtual int TimelineLengthMs() const = 0;

    virtual bool TrySetParameter(std::string_view name, float value) = 0;
    /// The linear level of the last moments, after this sound's volume. It is 0 on failure.
    virtual bool TryGetPeakLevel(float& peakLevel) = 0;
    virtual bool TrySetBassBoost(float lowGainDb, float lowCrossoverHz) = 0;
};

/// Null when the sound could not be played. Dropping it lets the sound play on.
using PlayingSound = std::shared_ptr<IPlayingSound>;

}  // namespace fernwick
