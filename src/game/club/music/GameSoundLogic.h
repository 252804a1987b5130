#pragma once

#include "game/core/sound/IAudioService.h"
#include "game/core/update/UpdateHandle.h"

namespace fernwick {

class DJDesk;
class DistanceCheckArea;
class PersistentUpdateService;

/// The club's playlist: one track after another, loud under the stroboscopes and quieter away from them. It gives way
/// to the DJ desk while the desk has a song on, paused or not.
class GameSoundLogic final : public Component {
public:
    static void Describe(Schema<GameSoundLogic>& schema);

    void PlayNext();

    /// A factor on this music alone. At 0 it plays on unheard.
    float DebugVolume() const { return _debugVolume; }
    void SetDebugVolume(float volume) { _debugVolume = volume; }

private:
    void Inject(Container& services) override;
    void Awake() override;
    void OnEnable() override;
    void Start() override { StartRoutine(StartPlaybackRoutine()); }
    void OnDisable() override;

    Routine StartPlaybackRoutine();
    void UpdateStep(float deltaTime);
    void PlayCurrentTrack();
    void UpdateVolume();

    Ref<DistanceCheckArea> _stroboscopeSoundArea;  ///< The music is at its quietest from this area's edge on.
    std::vector<Asset<Sound>> _backgroundSounds;
    float _minVolume = 0;
    float _maxVolume = 1;
    float _maxVolumeDistance = 0;         ///< Metres from the area's centre within which it is at its loudest.
    float _otherSoundMixMultiplier = 10;  ///< How far the desk's volume turns the playlist down.

    Ref<DJDesk> _djDesk;  ///< Optional.
    Ref<IAudioService> _audioService;
    Ref<PersistentUpdateService> _persistentUpdateService;
    UpdateHandle _updateHandle{this};
    Ref<SceneObject> _playerCamera;
    Vec3 _soundAreaCenterPos;
    float _maxSoundDistance = 0;

    PlayingSound _handle;
    size_t _currentSoundIndex = 0;
    bool _playbackStarted = false;
    float _startRetryTimer = 0;
    float _debugVolume = 1;
};

}  // namespace fernwick
