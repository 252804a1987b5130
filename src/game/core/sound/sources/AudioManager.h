#pragma once

#include <deque>

#include "engine/audio/AudioSource.h"
#include "game/core/sound/IAudioService.h"

namespace fernwick {

class SourcePlayingSound;

/// A plainer sound service over a fixed number of audio sources; the club uses `MiddlewareAudioService` instead.
/// A sound starts a frame after it is asked for, or not at all when every source is busy. Delays run on real time.
class AudioManager final : public Component, public IAudioService {
public:
    static void Describe(Schema<AudioManager>& schema);

    /// The sound keeps its offset from the parent, and ends with it.
    PlayingSound PlaySound(const Asset<Sound>& sound, Vec3 position, Parent parent) override;
    PlayingSound PlaySound(const Asset<Sound>& sound, Vec3 position, Parent parent, float volumeOverride);
    PlayingSound PlaySound(const Asset<Sound>& sound, Parent parent) override;
    PlayingSound PlaySoundWithVolume(const Asset<Sound>& sound, Parent parent, float volumeOverride);
    PlayingSound PlaySound(const Asset<Sound>& sound, Vec3 position) override;
    void PlaySound(const Asset<Sound>& sound, Parent parent, float delay) override;
    void PlaySound(const Asset<Sound>& sound, Vec3 position, float delay) override;

    /// Even in decibels, from -80 at 0 up to 0 at 1.
    void SetGlobalVolume(float volume) override;
    void SetGlobalParameter(std::string_view, float) override {}

private:
    void Awake() override;

    Routine PlayRoutine(Ref<AudioSource> source, std::shared_ptr<SourcePlayingSound> handle, Parent parent);

    std::string _audioMixerGroup = "bus:/effects";  ///< The bus that every source plays into.
    Ref<SceneObject> _listener;                     ///< The main camera unless given.
    int _audioSourcesBufferCount = 30;

    std::deque<Ref<AudioSource>> _freeAudioSources;
};

}  // namespace fernwick
