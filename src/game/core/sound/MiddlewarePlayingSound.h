/*
 * Passes the calls of the playing-sound interface on to one mixer instance. The service assigns a
 * new value over an object that nobody else holds, so one object can stand for several plays in
 * turn, and its members must remain assignable.
 */
#pragma once

#include "engine/audio/AudioInstance.h"
#include "game/core/Game.h"
#include "game/core/sound/IPlayingSound.h"

namespace fernwick {

/// A play of an event on the engine's mixer. It counts as playing while it is paused.
class MiddlewarePlayingSound final : public IPlayingSound {
public:
    // The length is read once, so later queries need no mixer call. Reuse goes through this
    // constructor too, which renews the length along with the instance.
    explicit MiddlewarePlayingSound(AudioInstance instance) : _instance(instance), _lengthMs(instance.LengthMs()) {}

    bool IsPlaying() const override { return _instance.IsPlaying(); }
    void Stop() override { _instance.Stop(); }
    void SetPaused(bool paused) override { _instance.SetPaused(paused); }

    float Volume() const override { return _instance.Volume(); }
    void SetVolume(float volume) override { _instance.SetVolume(volume); }
    float Pitch() const override { return _instance.Pitch(); }
    void SetPitch(float pitch) override { _instance.SetPitch(pitch); }

    int TimelinePositionMs() const override { return _instance.TimelinePositionMs(); }
    int TimelineLengthMs() const override { return _lengthMs; }

    bool TrySetParameter(std::string_view name, float value) override { return _instance.SetParameter(name, value); }
    bool TryGetPeakLevel(float& peakLevel) override;
    bool TrySetBassBoost(float lowGainDb, float lowCrossoverHz) override;

private:
    AudioInstance _instance;
    int _lengthMs;
};

}  // namespace fernwick
