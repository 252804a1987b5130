/*
 * Drives one loop from a play flag that is polled in Update. A fade progress from 0 to 1
 * multiplies the volume, while volume and pitch glide separately towards their targets.
 */
#include "game/core/sound/components/FadedAudioSource.h"

namespace fernwick {

void FadedAudioSource::Describe(Schema<FadedAudioSource>& schema) {
    schema.Field("sound", &FadedAudioSource::_sound)
        .Field("fadeTime", &FadedAudioSource::_fadeTime)
        .Field("isPlaying", &FadedAudioSource::_isPlaying)
        .Method("SetPlaying", &FadedAudioSource::SetPlaying);
}

// A target set without a source would be lost anyway, since StartSound overwrites it.
void FadedAudioSource::SetVolume(float volume) {
    if (_source) _volumeDesired = volume;
}

void FadedAudioSource::SetPitch(float pitch) {
    if (_source) _pitchDesired = pitch;
}

void FadedAudioSource::Inject(Container& services) { services.Fill(_audioManager); }

void FadedAudioSource::Update() {
    if (_isPlaying && !_source && _sound) StartSound();
    // Progress is tested before it moves, so the loop is stopped one update after it has faded to
    // silence.
    if (!_isPlaying && _progress == 0) return StopSound();

    // With 0.25 seconds and a frame of 0.05, the step is 0.2. Without a fade time, everything
    // jumps to its target.
    const float stride = _fadeTime > 0 ? Time::DeltaTime() / _fadeTime : Infinity;
    _progress = MoveTowards(_progress, _isPlaying ? 1.0f : 0.0f, stride);
    _pitch = MoveTowards(_pitch, _pitchDesired, stride);
    _volume = MoveTowards(_volume, _volumeDesired, stride);
    if (!_source) return;
    _source->SetVolume(_volume * _progress);
    _source->SetPitch(_pitch);
}

// Without its updates nothing could ever fade the loop out.
void FadedAudioSource::OnDisable() {
    StopSound();
    _progress = 0;
}

void FadedAudioSource::StartSound() {
    _source = _audioManager->PlaySound(_sound, Owner());
    // Update tries again next time.
    if (!_source) return;
    _volume = _volumeDesired = _source->Volume();
    _pitch = _pitchDesired = _source->Pitch();
}

void FadedAudioSource::StopSound() {
    if (_source) std::exchange(_source, nullptr)->Stop();
}

}  // namespace fernwick
