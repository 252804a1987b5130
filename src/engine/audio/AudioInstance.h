#pragma once

#include <cstdint>
#include <string_view>

#include "engine/audio/mixer/VoiceSettings.h"
#include "engine/base/Math.h"

namespace engine {

class SceneObject;
struct EventPlayback;

/// Stands for one play of a sound. Copy it freely; dropping it stops nothing. Once the sound has ended or been stopped,
/// setters do nothing and getters give their defaults. All changes of a frame are heard together, at its end.
class AudioInstance {
public:
    AudioInstance() = default;

    /// True from the call that started it, and while it is paused.
    bool IsPlaying() const { return State() != nullptr; }
    explicit operator bool() const { return IsPlaying(); }
    /// The same play.
    bool operator==(const AudioInstance&) const = default;

    /// Fades out over the time that its event gives.
    void Stop() const;
    void Stop(float fadeSeconds) const;
    bool IsPaused() const;
    void SetPaused(bool paused) const;

    /// A linear gain on top of the event's own; 0 once it has ended.
    float Volume() const;
    void SetVolume(float volume) const;
    /// Playback speed; 1 once it has ended.
    float Pitch() const;
    void SetPitch(float pitch) const;

    Vec3 Position() const;
    /// Puts it at a place, and ends any following.
    void SetPosition(Vec3 position) const;
    /// Moves it with the object from now on. If the object is destroyed, the sound plays on where it last was.
    void Follow(const SceneObject& object) const;

    /// In the clip, so pitch changes how fast it runs. A loop's wraps round.
    int TimelinePositionMs() const;
    int LengthMs() const;

    /// Overrides, for this play, the parameter that picks its clip. False when its event has no such parameter.
    /// The clip is fixed at the end of the frame in which the sound starts.
    bool SetParameter(std::string_view name, float value) const;

    /// The highest sample of the last moments: after volume and effects, but before distance and buses. The meter
    /// is switched on by the first call, and reads 0 until the next frame.
    float Peak() const;

    AudioEffects Effects() const;
    void SetEffects(const AudioEffects& effects) const;

private:
    friend class AudioSystem;

    AudioInstance(uint32_t slot, uint32_t serial) : _slot(slot), _serial(serial) {}

    EventPlayback* State() const;

    uint32_t _slot = 0;
    uint32_t _serial = 0;
};

}  // namespace engine
