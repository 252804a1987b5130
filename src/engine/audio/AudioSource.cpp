/*
 * Keeps the volume and pitch that outlast a single play, and gives them to each new
 * `AudioInstance` it starts.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"

namespace engine {

void AudioSource::Describe(Schema<AudioSource>& schema) {
    schema.Field("clip", &AudioSource::_clip)
        .Field("settings", &AudioSource::_settings)
        .Field("playOnAwake", &AudioSource::_playOnAwake)
        .Field("volume", &AudioSource::_volume)
        .Field("pitch", &AudioSource::_pitch)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop);
}

void AudioSource::Play() {
    // Must come before `_instance` is replaced: with the old handle gone, this component could no
    // longer stop that sound.
    Stop();
    if (!IsActiveAndEnabled()) return;
    _instance = Audio::Play(_clip, _settings);
    _instance.SetVolume(_volume);
    _instance.SetPitch(_pitch);
    _instance.Follow(Owner());
}

void AudioSource::OnEnable() {
    if (_playOnAwake) Play();
}

}  // namespace engine
