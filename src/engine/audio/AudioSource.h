#pragma once

#include "engine/audio/AudioInstance.h"
#include "engine/audio/clips/AudioClip.h"
#include "engine/audio/events/AudioEventSettings.h"
#include "engine/scene/Component.h"

namespace engine {

/// Plays one clip at a time from its object, and falls silent when it is disabled.
class AudioSource final : public Component {
public:
    static void Describe(Schema<AudioSource>& schema);

    /// Starts the clip from the top. Nothing happens without a clip, or while disabled.
    void Play();
    void Stop() { _instance.Stop(); }
    void SetPaused(bool paused) { _instance.SetPaused(paused); }
    /// False while paused.
    bool IsPlaying() const { return _instance.IsPlaying() && !_instance.IsPaused(); }
    bool IsPaused() const { return _instance.IsPaused(); }
    int TimelinePositionMs() const { return _instance.TimelinePositionMs(); }

    float Volume() const { return _volume; }
    void SetVolume(float volume) { _instance.SetVolume(_volume = volume); }
    float Pitch() const { return _pitch; }
    void SetPitch(float pitch) { _instance.SetPitch(_pitch = pitch); }

    // These take effect with the next `Play`.
    const Asset<AudioClip>& Clip() const { return _clip; }
    void SetClip(Asset<AudioClip> clip) { _clip = std::move(clip); }
    /// Loop, distances and bus.
    AudioEventSettings& Settings() { return _settings; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }

private:
    void OnEnable() override;
    void OnDisable() override { Stop(); }

    Asset<AudioClip> _clip;
    AudioEventSettings _settings;
    bool _playOnAwake = true;  ///< Plays whenever it is enabled.
    float _volume = 1;
    float _pitch = 1;

    AudioInstance _instance;
};

}  // namespace engine
