#pragma once

#include "game/club/performance/IPlayerPerformable.h"
#include "game/core/sound/IAudioService.h"
#include "game/core/update/UpdateHandle.h"
#include "game/spatial/activity/IActivationHandler.h"

namespace fernwick {

class DistanceCheckArea;
class DjDeskScreen;
class DjKnobControl;
class PersistentUpdateService;

/// The club's music: each song as three stems started together, the backing, the voice and the drums. The voice and
/// the drums are heard only while the singer and the drummer ask for them, and everything fades with the player's
/// distance from the stage.
class DJDesk final : public Component, public IPlayerPerformable, public IActivationHandler {
public:
    static constexpr std::string_view SongIndexParameter = "DjDeskSongIndex";
    static constexpr float BassBoostCrossoverHz = 200;

    static void Describe(Schema<DJDesk>& schema);

    Event<PerformanceType>& OnPlayerPerformed() override { return _onPlayerPerformed; }
    /// Each tick while playing: the voice stem's level, or 0 while it is quiet.
    Event<float> OnUpdateAudioVoice;
    /// Each tick while the drum stem sounds.
    Event<> OnUpdateAudioDrum;
    /// The song has ended; the next starts straight after.
    Event<> OnClipCompleted;

    void OnActivateObject() override { _isObjectActive = true; }
    void OnDeactivateObject() override { _isObjectActive = false; }

    /// Playing and not paused.
    bool IsPlaying() const { return _isPlaying && !_isPaused; }
    DjDeskScreen& GetDjDeskScreen() const { return *_djDeskScreen; }
    /// The backing stem's volume while a song plays or is paused; 0 when stopped.
    float CurrentVolume() const;
    int SongIndex() const { return _currentSoundId % _songCount; }

    bool IsControlledByActor() const { return _isControlledByActor; }
    /// While the booth's game has armed its knobs for the player.
    bool IsInPlayersHands() const;
    void SetControlledByActor(bool controlled) { _isControlledByActor = controlled; }
    float ActorDrumVolume() const { return _actorDrumVolume; }
    void SetActorDrumVolume(float volume);
    float ActorVoiceVolume() const { return _actorVoiceVolume; }
    void SetActorVoiceVolume(float volume);

    void SetPitch(float pitch);
    void SetBassBoost(float gainDb);

    void OnPlaySoundPressed();
    void OnStopSoundPressed();
    void OnNextSoundPressed();
    void ChangeToNextSound();
    void ApplyVolume();

    /// For the booth's volume knob.
    void OnVolumeChanged(float volume);
    /// One tick, as the update service gives it: the volumes, the stems' levels and the screen's bar.
    void UpdateTick(float deltaTime);

private:
    void Inject(Container& services) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override { StartRoutine(StartPlaybackRoutine()); }

    /// Each stem's event picks the song by the desk's parameter, and a song's three stems are equally long.
    void CheckStems();
    Routine StartPlaybackRoutine();
    void StartPlayback();
    void StopPlayback();
    void UpdateDistanceVolume();
    void ForEachTrack(const auto& action) const;

    Event<PerformanceType> _onPlayerPerformed;
    Asset<Sound> _mixedSound;
    Asset<Sound> _voiceSound;
    Asset<Sound> _drumSound;
    float _baseVolume = 1;
    int _songCount = 3;
    Ref<DjKnobControl> _volumeKnob;  ///< Optional.
    Ref<DjDeskScreen> _djDeskScreen;
    float _frameThreshold = 0.001f;          ///< The level at which a stem counts as sounding.
    Ref<DistanceCheckArea> _sceneSoundArea;  ///< Its centre is the stage's; from its edge on the desk is silent.
    float _maxSoundDistance = 0;             ///< Metres from the centre within which it is at its loudest.

    Ref<IAudioService> _audioManager;
    Ref<PersistentUpdateService> _persistentUpdateService;

    PlayingSound _mixedPlaying;
    PlayingSound _voicePlaying;
    PlayingSound _drumPlaying;
    int _currentSoundId = 0;
    float _actorDrumVolume = 0;
    float _actorVoiceVolume = 0;
    float _currentVolume = 1;
    float _currentPitch = 1;
    float _currentBassGainDb = 0;
    bool _bassBoostEngaged = false;
    float _soundVolumeAffectByDistance = 1;
    float _minSoundDistance = 0;
    float _currentClipProgress = 0;
    Ref<SceneObject> _camera;  ///< The player's eyes.
    Vec3 _soundAreaCenterPos{0};
    bool _isObjectActive = false;
    bool _isControlledByActor = false;
    bool _isPlaying = false;
    bool _isPaused = false;
    UpdateHandle _updateHandle{this};
};

}  // namespace fernwick
