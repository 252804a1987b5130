#include "game/core/sound/sources/AudioPlayer.h"

#include "engine/base/Random.h"

namespace fernwick {

void AudioPlayer::Describe(Schema<AudioPlayer>& schema) {
    schema.Required("source", &AudioPlayer::_source)
        .Field("clips", &AudioPlayer::_clips)
        .Field("playOnAwake", &AudioPlayer::_playOnAwake)
        .Method("Play", &AudioPlayer::Play)
        .Method("Stop", &AudioPlayer::Stop);
}

void AudioPlayer::Play() {
    if (_isPlaying || _clips.empty()) return;
    _isPlaying = true;
    PlayCurrentClip();
}

void AudioPlayer::Stop() {
    if (std::exchange(_isPlaying, false)) _source->Stop();
}

void AudioPlayer::Awake() {
    _source->Settings().loop = false;
    if (!_playOnAwake) return;
    // Drawn from a copy of the shared generator: the first song changes from run to run, while what the rest of the
    // scene draws stays as it would be without a radio in it.
    RandomGenerator draw = Random::Generator();
    _clipID = draw.Range(0, _clips.size());
    Play();
}

void AudioPlayer::Update() {
    if (!_isPlaying || _source->IsPlaying()) return;
    _clipID = (_clipID + 1) % _clips.size();
    PlayCurrentClip();
}

void AudioPlayer::PlayCurrentClip() {
    _source->SetClip(_clips[_clipID]);
    _source->Play();
}

}  // namespace fernwick
