/*
 * Plays a list of tracks one after another, round and round, with a volume that follows the
 * camera's distance from the centre of an area. The routine begun by Start plays the first track a
 * frame later and sets _playbackStarted, before which UpdateStep does nothing. After that each
 * step does one of three things: it retries when there is no sound, goes on to the next track when
 * the sound has ended, or sets the volume anew.
 */
#include "game/club/music/GameSoundLogic.h"

#include "engine/render/pipeline/Camera.h"
#include "game/club/dj/DJDesk.h"
#include "game/core/update/PersistentUpdateService.h"
#include "game/spatial/distance/DistanceCheckArea.h"

namespace fernwick {
namespace {

constexpr float StartRetryInterval = 0.5f;
constexpr float ShortestFalloff = 0.0001f;  ///< Metres.

}  // namespace

void GameSoundLogic::Describe(Schema<GameSoundLogic>& schema) {
    schema.Required("stroboscopeSoundArea", &GameSoundLogic::_stroboscopeSoundArea)
        .Field("backgroundSounds", &GameSoundLogic::_backgroundSounds)
        .Field("minVolume", &GameSoundLogic::_minVolume)
        .Field("maxVolume", &GameSoundLogic::_maxVolume)
        .Field("maxVolumeDistance", &GameSoundLogic::_maxVolumeDistance)
        .Field("otherSoundMixMultiplier", &GameSoundLogic::_otherSoundMixMultiplier)
        .Method("PlayNext", &GameSoundLogic::PlayNext);
}

void GameSoundLogic::PlayNext() {
    if (_backgroundSounds.empty()) return;
    // Wraps round at the end: with three tracks, index 2 is followed by 0.
    _currentSoundIndex = (_currentSoundIndex + 1) % _backgroundSounds.size();
    PlayCurrentTrack();
}

void GameSoundLogic::Inject(Container& services) {
    services.Fill(_audioService, _persistentUpdateService);
    _djDesk = services.TryResolve<DJDesk>();
}

void GameSoundLogic::Awake() {
    const SceneObject& area = _stroboscopeSoundArea->Owner();
    // A box is measured by its longest side; other forms are taken to be as wide as their x scale.
    const float size =
        _stroboscopeSoundArea->FormType() == AreaFormType::Box ? MaxComponent(area.LocalScale()) : area.LocalScale().x;
    _maxSoundDistance = Max(size / 2, ShortestFalloff);
    // Keeps the two distances apart, so that the Remap in UpdateVolume has a range to divide by.
    // An area of scale 10 reaches 5 metres; a setting of 8 is then cut to 4.9999.
    _maxVolumeDistance = Clamp(_maxVolumeDistance, 0, _maxSoundDistance - ShortestFalloff);
    _soundAreaCenterPos = area.Position();
}

void GameSoundLogic::OnEnable() {
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Regular, {this, &GameSoundLogic::UpdateStep},
                                             _updateHandle, false);
}

void GameSoundLogic::OnDisable() {
    if (_persistentUpdateService) _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
    StopAllRoutines();
    if (_handle) std::exchange(_handle, nullptr)->Stop();
    _playbackStarted = false;
    _startRetryTimer = 0;
}

Routine GameSoundLogic::StartPlaybackRoutine() {
    co_await NextFrame();
    _currentSoundIndex = 0;
    PlayCurrentTrack();
    // Set even when no sound came of it, since UpdateStep only retries once this is true.
    _playbackStarted = true;
}

void GameSoundLogic::UpdateStep(float deltaTime) {
    if (!_playbackStarted) return;
    if (!_handle) {
        // The same track is tried again every half second, not at every update.
        _startRetryTimer += deltaTime;
        if (_startRetryTimer < StartRetryInterval) return;
        _startRetryTimer = 0;
        PlayCurrentTrack();
    } else if (!_handle->IsPlaying()) {
        PlayNext();
    } else {
        UpdateVolume();
    }
}

void GameSoundLogic::PlayCurrentTrack() {
    // An empty entry met after a finished track leaves the old handle in place; the next step
    // finds it still silent and moves on to the entry after it.
    if (_backgroundSounds.empty() || !_backgroundSounds[_currentSoundIndex]) return;
    if (_handle) _handle->Stop();
    _handle = _audioService->PlaySound(_backgroundSounds[_currentSoundIndex], Owner().Position());
    // At once, or its first beat would go off at full volume wherever the player stands.
    if (_handle) UpdateVolume();
}

void GameSoundLogic::UpdateVolume() {
    if (!_playerCamera) {
        const Ref<Camera> camera = Camera::Main();
        // Until there is a main camera the sound keeps the volume it has; the camera's object is
        // remembered once found.
        if (!camera) return;
        _playerCamera = camera->Owner();
    }
    const float distance = Distance(_soundAreaCenterPos, _playerCamera->Position());
    // The far distance maps to the least volume and the near one to the greatest. With distances 5
    // and 1 and volumes 0 to 1, a camera 3 metres away gives 0.5.
    const float volume = Remap(distance, _maxSoundDistance, _maxVolumeDistance, _minVolume, _maxVolume);
    const float desk = _djDesk ? _djDesk->CurrentVolume() : 0.0f;
    // The desk's share is subtracted, not multiplied: at the default multiplier of 10, a desk
    // volume of 0.02 turns 0.5 into 0.3, and one of 0.1 silences a playlist whose greatest volume
    // is 1. Max stops the result from going below zero.
    _handle->SetVolume(_debugVolume * Max(volume - desk * _otherSoundMixMultiplier, 0));
}

}  // namespace fernwick
