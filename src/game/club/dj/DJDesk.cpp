/*
 * Plays a song as three stems started together and steers them from a regular tick. The delayed
 * start, the play and next buttons and the end of a song all come to StartPlayback, which first
 * clears the old stems through StopPlayback. _isPlaying stays true through a pause, and only
 * together with _isPaused does it say whether sound is heard. Setters store their value even when
 * the desk is stopped; pitch and volume reach new stems in StartPlayback, the bass on the next
 * tick.
 */
#include "game/club/dj/DJDesk.h"

#include "engine/render/pipeline/Camera.h"
#include "game/club/dj/DjBoothControls.h"
#include "game/club/dj/DjDeskScreen.h"
#include "game/core/update/PersistentUpdateService.h"
#include "game/spatial/distance/DistanceCheckArea.h"

namespace fernwick {
namespace {

using Self = DJDesk;

constexpr float AutoStartDelay = 2;  ///< Seconds after the club opens.

}  // namespace

void DJDesk::Describe(Schema<DJDesk>& schema) {
    schema.Required("mixedSound", &Self::_mixedSound)
        .Required("voiceSound", &Self::_voiceSound)
        .Required("drumSound", &Self::_drumSound)
        .Field("baseVolume", &Self::_baseVolume)
        .Field("songCount", &Self::_songCount)
        .Field("volumeKnob", &Self::_volumeKnob)
        .Required("djDeskScreen", &Self::_djDeskScreen)
        .Field("frameThreshold", &Self::_frameThreshold)
        .Required("sceneSoundArea", &Self::_sceneSoundArea)
        .Field("maxSoundDistance", &Self::_maxSoundDistance)
        .AfterRead(&Self::CheckStems)
        .Method("OnPlaySoundPressed", &Self::OnPlaySoundPressed)
        .Method("OnStopSoundPressed", &Self::OnStopSoundPressed)
        .Method("OnNextSoundPressed", &Self::OnNextSoundPressed)
        .Method("OnVolumeChanged", &Self::OnVolumeChanged);
}

void DJDesk::CheckStems() {
    // Runs on the count as read, before Awake raises it to at least 1, so the same lower limit is
    // applied here.
    const int songs = std::max(_songCount, 1);
    std::vector<double> lengths;
    // The backing comes first because its pass fills the lengths that the voice and the drums are
    // then measured against.
    for (const Asset<Sound>* stem : {&_mixedSound, &_voiceSound, &_drumSound}) {
        const Asset<AudioEvent>& event = (*stem)->Event();
        if (!event) throw std::invalid_argument(fmt::format("\"{}\" is not an event", (*stem)->Name()));
        if (event->settings.parameter != SongIndexParameter) {
            throw std::invalid_argument(
                fmt::format("\"{}\" does not pick its song by \"{}\"", (*stem)->Name(), SongIndexParameter));
        }
        // Checked before the loop below indexes the clips. Clips beyond the song count are allowed
        // and not measured.
        if (static_cast<int>(event->clips.size()) < songs) {
            throw std::invalid_argument(
                fmt::format("\"{}\" has {} songs, not {}", (*stem)->Name(), event->clips.size(), songs));
        }
        for (int song = 0; song < songs; ++song) {
            const double length = event->clips[song]->Length();
            // Up to a millisecond of difference passes: 180.0005 s against 180 s is accepted,
            // 180.002 s throws. UpdateTick watches only the backing for the end of a song, so a
            // longer voice or drum stem would be cut off.
            if (stem == &_mixedSound) {
                lengths.push_back(length);
            } else if (std::abs(length - lengths[song]) > 0.001) {
                throw std::invalid_argument(fmt::format("song {} of \"{}\" lasts {:.3f} s, and that of \"{}\" {:.3f} s",
                                                        song + 1, (*stem)->Name(), length, _mixedSound->Name(),
                                                        lengths[song]));
            }
        }
    }
}

void DJDesk::Inject(Container& services) { services.Fill(_audioManager, _persistentUpdateService); }

void DJDesk::Awake() {
    // SongIndex divides by this count, so it must not be 0.
    _songCount = std::max(_songCount, 1);
    const SceneObject& area = _sceneSoundArea->Owner();
    const Vec3 scale = area.LocalScale();
    // Half the scale is taken as the radius: a sphere scaled to 20 gives 10 metres. Other forms
    // use their longest side. Both this and the centre are read once, so moving the area later
    // changes nothing.
    _minSoundDistance = 0.5f * (_sceneSoundArea->FormType() == AreaFormType::Sphere ? scale.x : MaxComponent(scale));
    _soundAreaCenterPos = area.Position();
}

void DJDesk::OnEnable() {
    if (_volumeKnob) ListenWhileEnabled(_volumeKnob, &DjKnobControl::OnProgressChanged, &Self::OnVolumeChanged);
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Regular, {this, &Self::UpdateTick}, _updateHandle,
                                             false);
}

void DJDesk::OnDisable() {
    if (_persistentUpdateService) _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
}

Routine DJDesk::StartPlaybackRoutine() {
    if (const Ref<Camera> camera = Camera::Main()) _camera = camera->Owner();
    _isObjectActive = true;
    co_await Seconds(AutoStartDelay);
    // Goes through the button's handler, so a song started during the wait is not started over,
    // and listeners hear of a positive performance here too.
    OnPlaySoundPressed();
}

float DJDesk::CurrentVolume() const { return _isPlaying && _mixedPlaying ? _mixedPlaying->Volume() : 0.0f; }

void DJDesk::SetActorDrumVolume(float volume) {
    _actorDrumVolume = volume;
    ApplyVolume();
}

void DJDesk::SetActorVoiceVolume(float volume) {
    _actorVoiceVolume = volume;
    ApplyVolume();
}

void DJDesk::SetPitch(float pitch) {
    _currentPitch = pitch;
    if (_isPlaying) ForEachTrack([&](IPlayingSound& track) { track.SetPitch(pitch); });
}

// Only stores the gain; UpdateTick hands it to the stems. Until the first call the stems' bass is
// left untouched.
void DJDesk::SetBassBoost(float gainDb) {
    _currentBassGainDb = gainDb;
    _bassBoostEngaged = true;
}

// Starts the current song when stopped, and resumes it where it was when paused. While it already
// sounds only the event is raised.
void DJDesk::OnPlaySoundPressed() {
    if (!_isPlaying) {
        StartPlayback();
    } else if (_isPaused) {
        _isPaused = false;
        ForEachTrack([](IPlayingSound& track) { track.SetPaused(false); });
    }
    _onPlayerPerformed(PerformanceType::Positive);
}

// Pauses rather than stops: the stems are kept and _isPlaying stays true, so the next play press
// goes on from the same place.
void DJDesk::OnStopSoundPressed() {
    if (_isPlaying && !_isPaused) {
        _isPaused = true;
        ForEachTrack([](IPlayingSound& track) { track.SetPaused(true); });
    }
    _onPlayerPerformed(PerformanceType::Negative);
}

void DJDesk::OnNextSoundPressed() { ChangeToNextSound(); }

// The counter only grows, and SongIndex wraps it: with three songs, a counter of 4 gives index 1,
// shown as "Song 2".
void DJDesk::ChangeToNextSound() {
    ++_currentSoundId;
    StartPlayback();
}

void DJDesk::OnVolumeChanged(float volume) {
    _currentVolume = volume;
    ApplyVolume();
    _djDeskScreen->UpdateVolumeInfo(volume);
    _onPlayerPerformed(PerformanceType::Positive);
}

// The factors multiply: a base of 0.8, a knob at 0.5 and a distance factor of 0.5 give the backing
// 0.2, and a singer's volume of 0 silences the voice alone. It also works during a pause, so the
// right volume is there on resuming.
void DJDesk::ApplyVolume() {
    if (!_isPlaying) return;
    const float volume = _baseVolume * _currentVolume * _soundVolumeAffectByDistance;
    if (_mixedPlaying) _mixedPlaying->SetVolume(volume);
    if (_voicePlaying) _voicePlaying->SetVolume(volume * _actorVoiceVolume);
    if (_drumPlaying) _drumPlaying->SetVolume(volume * _actorDrumVolume);
}

void DJDesk::StopPlayback() {
    // Whatever an earlier start left behind, a half-started song included, so that no stem plays on unheard of.
    for (PlayingSound* track : {&_mixedPlaying, &_voicePlaying, &_drumPlaying}) {
        if (*track) std::exchange(*track, nullptr)->Stop();
    }
    _isPlaying = false;
    _isPaused = false;
}

void DJDesk::StartPlayback() {
    StopPlayback();
    const int songIndex = SongIndex();
    // Set before the stems are started, since each event picks its clip by this parameter.
    _audioManager->SetGlobalParameter(SongIndexParameter, static_cast<float>(songIndex));
    _mixedPlaying = _audioManager->PlaySound(_mixedSound, Owner());
    _voicePlaying = _audioManager->PlaySound(_voiceSound, Owner());
    _drumPlaying = _audioManager->PlaySound(_drumSound, Owner());
    if (!_mixedPlaying || !_voicePlaying || !_drumPlaying) {
        // A desk that says it is stopped plays nothing: the stems that did start would sound on, and the playlist
        // would not duck under them.
        StopPlayback();
        return;
    }
    _isPlaying = true;
    ForEachTrack([&](IPlayingSound& track) { track.SetPitch(_currentPitch); });
    // Refreshed before ApplyVolume, so the new song does not begin at the loudness of an earlier
    // distance.
    UpdateDistanceVolume();
    ApplyVolume();
    _djDeskScreen->InitializeClip(fmt::format("Song {}", songIndex + 1));
}

void DJDesk::UpdateDistanceVolume() {
    if (!_camera) {
        const Ref<Camera> camera = Camera::Main();
        // With no camera the last factor stays in use, which is 1 until a camera has first been
        // found.
        if (!camera) return;
        _camera = camera->Owner();
    }
    const float distance = Distance(_camera->Position(), _soundAreaCenterPos);
    // The minimum is the outer edge and the maximum the inner one, so the divisor is normally
    // negative. With an edge at 10 and full loudness at 2, a distance of 6 gives (6 - 10) / (2 -
    // 10) = 0.5. Equal limits would divide by zero and give silence instead.
    _soundVolumeAffectByDistance =
        _minSoundDistance == _maxSoundDistance
            ? 0.0f
            : Clamp01((distance - _minSoundDistance) / (_maxSoundDistance - _minSoundDistance));
}

void DJDesk::UpdateTick(float) {
    if (!IsPlaying()) return;
    UpdateDistanceVolume();
    ApplyVolume();
    if (_bassBoostEngaged) {
        // Repeated each tick, so the stems of a newly started song get the boost as well.
        ForEachTrack([&](IPlayingSound& track) { track.TrySetBassBoost(_currentBassGainDb, BassBoostCrossoverHz); });
    }

    float voice = 0;
    const bool voiceRead = _voicePlaying->TryGetPeakLevel(voice);
    // Raised with 0 too, so a listener sees the voice fall quiet; the drums raise their event only
    // while they sound. At a threshold of 0.001, a level of 0.0005 counts as quiet.
    OnUpdateAudioVoice(voiceRead && voice >= _frameThreshold ? voice : 0.0f);
    float drum = 0;
    if (_drumPlaying->TryGetPeakLevel(drum) && drum >= _frameThreshold) OnUpdateAudioDrum();

    const int length = _mixedPlaying->TimelineLengthMs();
    // A length of 0 would divide by zero, and the bar is only moved while the desk's object is
    // active.
    if (_isObjectActive && length > 0) {
        _currentClipProgress = Clamp01(static_cast<float>(_mixedPlaying->TimelinePositionMs()) / length);
        _djDeskScreen->UpdateClipProgress(_currentClipProgress);
    }

    // A pause never gets here, as the tick returns early, so a silent backing means the song is
    // over. The event comes before the counter moves, so listeners still read the ended song from
    // SongIndex(). If the next start fails, the desk is stopped and the ticks do not try again.
    if (!_mixedPlaying->IsPlaying()) {
        OnClipCompleted();
        ++_currentSoundId;
        StartPlayback();
    }
}

void DJDesk::ForEachTrack(const auto& action) const {
    for (const PlayingSound& track : {_mixedPlaying, _voicePlaying, _drumPlaying}) {
        if (track) action(*track);
    }
}

bool DJDesk::IsInPlayersHands() const { return _volumeKnob && _volumeKnob->IsArmed(); }

}  // namespace fernwick
