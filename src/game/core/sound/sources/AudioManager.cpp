/*
 * Plays sounds on a queue of audio sources created in Awake. Each play takes a source from the
 * front, sets it up and leaves it to PlayRoutine, which enables it, moves it with its parent and
 * puts it back at the end. The delayed overloads go through tween calls, and the remaining ones
 * end in the overload that takes a volume.
 */
#include "game/core/sound/sources/AudioManager.h"

#include "engine/audio/Audio.h"
#include "engine/render/pipeline/Camera.h"
#include "engine/scene/Tweens.h"
#include "game/core/sound/sources/SourcePlayingSound.h"

namespace fernwick {

namespace {

constexpr float QuietestDb = -80;

}  // namespace

void AudioManager::Describe(Schema<AudioManager>& schema) {
    schema.Field("audioMixerGroup", &AudioManager::_audioMixerGroup)
        .Field("listener", &AudioManager::_listener)
        .Field("audioSourcesBufferCount", &AudioManager::_audioSourcesBufferCount);
}

void AudioManager::Awake() {
    // A listener given in the content wins over the camera. The choice is made once, here.
    if (const Ref<Camera> camera = Camera::Main(); camera && !_listener) _listener = camera->Owner();
    if (_listener) Audio::SetListener(_listener);

    for (int i = 0; i < _audioSourcesBufferCount; ++i) {
        AudioSource& source =
            SceneObject::Create(fmt::format("Sound Source {}", i), &Owner()).AddComponent<AudioSource>();
        // Sources wait disabled; PlayRoutine enables them when their turn comes.
        source.SetEnabled(false);
        _freeAudioSources.push_back(source);
    }
}

PlayingSound AudioManager::PlaySound(const Asset<Sound>& sound, Vec3 position, Parent parent, float volumeOverride) {
    // Checked before a source is taken, so a refused request costs the queue nothing.
    if (!sound || !sound->Event() || _freeAudioSources.empty()) return nullptr;
    const Ref<AudioSource> source = _freeAudioSources.front();
    _freeAudioSources.pop_front();
    if (!source) return nullptr;

    source->SetClip(sound->Event()->clips.front());
    source->Settings() = sound->Event()->settings;
    // The bus is part of the settings, so it must be set after they are replaced as a whole.
    source->Settings().bus = _audioMixerGroup;
    source->SetVolume(volumeOverride);
    source->SetPitch(sound->DrawPitch());
    // PlayRoutine works out the offset from this position, so it has to be set first.
    source->Owner().SetPosition(position);

    const auto handle = std::make_shared<SourcePlayingSound>(source);
    StartRoutine(PlayRoutine(source, handle, parent));
    return handle;
}

PlayingSound AudioManager::PlaySound(const Asset<Sound>& sound, Vec3 position, Parent parent) {
    return PlaySound(sound, position, parent, 1);
}

PlayingSound AudioManager::PlaySound(const Asset<Sound>& sound, Parent parent) {
    return PlaySoundWithVolume(sound, parent, 1);
}

PlayingSound AudioManager::PlaySoundWithVolume(const Asset<Sound>& sound, Parent parent, float volumeOverride) {
    return PlaySound(sound, parent ? parent->Position() : Vec3(0), parent, volumeOverride);
}

PlayingSound AudioManager::PlaySound(const Asset<Sound>& sound, Vec3 position) {
    return PlaySound(sound, position, Parent());
}

void AudioManager::PlaySound(const Asset<Sound>& sound, Parent parent, float delay) {
    Tweens::DelayedCall(this, delay, [this, sound, parent] { PlaySound(sound, parent); });
}

void AudioManager::PlaySound(const Asset<Sound>& sound, Vec3 position, float delay) {
    Tweens::DelayedCall(this, delay, [this, sound, position] { PlaySound(sound, position); });
}

void AudioManager::SetGlobalVolume(float volume) {
    // A volume of 0.5 gives -40 dB, which is then turned into a gain.
    Audio::SetBusVolume(Audio::MasterBus, DecibelsToGain(Lerp(QuietestDb, 0.0f, volume)));
}

Routine AudioManager::PlayRoutine(Ref<AudioSource> source, std::shared_ptr<SourcePlayingSound> handle, Parent parent) {
    // Remembered now, because a parent destroyed later reads as null, just like no parent at all.
    const bool follows = parent != nullptr;
    // Kept in the parent's own space, so the sound also turns with it.
    const Vec3 offset = follows ? parent->InverseTransformPoint(source->Owner().Position()) : Vec3(0);
    co_await NextFrame();

    if (source) source->SetEnabled(true);
    // A paused source still belongs to its handle, so it must not go back to the queue.
    while (source && (source->IsPlaying() || source->IsPaused()) && (parent || !follows)) {
        if (follows) source->Owner().SetPosition(parent->TransformPoint(offset));
        co_await NextFrame();
    }

    // The loop can end while the sound still plays, when the parent is gone, so it is stopped
    // here. The handle is detached before the source is queued again, or its holder could reach
    // the next sound.
    handle->Stop();
    handle->Detach();
    if (!source) co_return;
    source->SetEnabled(false);
    _freeAudioSources.push_back(source);
}

}  // namespace fernwick
