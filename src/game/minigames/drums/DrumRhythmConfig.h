#pragma once

#include "engine/base/Curve.h"
#include "engine/base/Gradient.h"
#include "game/core/records/Record.h"
#include "game/core/sound/IAudioService.h"

namespace fernwick {

/// How close to its pad a note was struck.
enum class DrumJudgment { Perfect = 0, Good = 1, Miss = 2 };

/// The tuning of the drums game: its rhythm, its judging, its scoring, how its notes look and its backing track. Every
/// value is read bounded, as its accessor says.
class DrumRhythmConfig final : public Record {
public:
    static void Describe(Schema<DrumRhythmConfig>& schema);

    float StartDelaySeconds() const { return std::max(0.0f, _startDelaySeconds); }
    float MinIntervalSeconds() const { return std::max(0.05f, _minIntervalSeconds); }
    float MaxIntervalSeconds() const { return std::max(MinIntervalSeconds(), _maxIntervalSeconds); }
    float TravelSeconds() const { return std::max(0.1f, travelSeconds); }
    float LeadTimeSeconds() const { return TravelSeconds(); }
    float MissMagnitude() const { return _missMagnitude; }
    float PerfectRadius() const { return _perfectFraction * _missMagnitude; }
    float HitLineHoldSeconds() const { return std::max(0.0f, hitLineHoldSeconds); }
    int PerfectPoints() const { return _perfectPoints; }
    int GoodPoints() const { return _goodPoints; }
    const std::vector<int>& ComboMultiplierTiers() const { return _comboMultiplierTiers; }
    int MaxMisses() const { return std::max(0, maxMisses); }
    /// As written: 0 or less never loses the game.
    int StoredMaxMisses() const { return maxMisses; }
    const Curve& MovementCurve() const { return movementCurve; }
    const Curve& ScaleCurve() const { return scaleCurve; }
    float PopSeconds() const { return std::max(0.01f, popSeconds); }
    float MissFadeSeconds() const { return std::max(0.01f, missFadeSeconds); }
    const Curve& PopCurve() const { return popCurve; }
    float FinishMarkBounceScale() const { return std::max(1.0f, finishMarkBounceScale); }
    float FinishMarkRiseDuration() const { return std::max(0.0f, finishMarkRiseDuration); }
    float FinishMarkFallDuration() const { return std::max(0.0f, finishMarkFallDuration); }
    Color LaneNoteColor(int lane) const { return laneNoteColors[size_t(lane)]; }
    const Gradient& LaneNoteGradient(int lane) const { return laneNoteGradients[size_t(lane)]; }
    int LaneColorCount() const { return int(laneNoteColors.size()); }
    int LaneGradientCount() const { return int(laneNoteGradients.size()); }
    const Asset<Sound>& LaneHitSound(int lane) const { return laneHitSounds[size_t(lane)]; }
    int LaneHitSoundCount() const { return int(laneHitSounds.size()); }
    const Asset<Sound>& MusicSound() const { return musicSound; }
    float MusicStartVolume() const { return std::clamp(musicStartVolume, 0.0f, 1.0f); }
    float MusicMinVolume() const { return std::clamp(musicMinVolume, 0.0f, 1.0f); }
    float MusicMaxVolume() const { return std::clamp(musicMaxVolume, MusicMinVolume(), 1.0f); }
    float MusicPerfectVolumeStep() const { return std::max(0.0f, musicPerfectVolumeStep); }
    float MusicMissVolumeStep() const { return std::max(0.0f, musicMissVolumeStep); }
    float MusicVolumeLerpSpeed() const { return std::max(0.01f, musicVolumeLerpSpeed); }

private:
    float _startDelaySeconds = 1.5f;   ///< Seconds from the start to the first note.
    float _minIntervalSeconds = 0.5f;  ///< Shortest gap between two notes, in seconds.
    float _maxIntervalSeconds = 1.2f;  ///< Longest gap between two notes, in seconds.
    float travelSeconds = 5;           ///< Seconds that a note takes from its lane's start to its pad.
    float _missMagnitude = 0.4f;       ///< Metres from the hit point within which a note can still be struck.
    float _perfectFraction = 0.4f;     ///< Of that, the part that counts as perfect.
    float hitLineHoldSeconds = 0.15f;  ///< Seconds that a note waits at its pad before it is missed.
    int _perfectPoints = 100;
    int _goodPoints = 50;
    std::vector<int> _comboMultiplierTiers{0, 10, 25, 50};  ///< The combos at which each multiplier begins.
    int maxMisses = 5;                                      ///< Misses that lose the game; 0 never loses it.
    Curve movementCurve = Curve::EaseInOut(0, 0, 1, 1);     ///< The way travelled over the flight's time.
    Curve scaleCurve = Curve::EaseInOut(0, 0.6f, 1, 1);     ///< A note's size over the flight's time.
    float popSeconds = 0.25f;                               ///< How long a struck note pops.
    float missFadeSeconds = 0.15f;                          ///< How long a missed note shrinks.
    Curve popCurve{{0, 1, 0, 0}, {0.3f, 1.4f, 0, 0}, {1, 0, 0, 0}};
    float finishMarkBounceScale = 1.2f;    ///< How much a lane's mark swells when its note is struck.
    float finishMarkRiseDuration = 0.07f;  ///< Seconds of the swell.
    float finishMarkFallDuration = 0.14f;  ///< Seconds back.
    std::vector<Color> laneNoteColors{{0.95f, 0.25f, 0.25f, 1},
                                      {0.95f, 0.45f, 0.8f, 1},
                                      {0.98f, 0.85f, 0.25f, 1},
                                      {0.35f, 0.85f, 0.4f, 1},
                                      {0.3f, 0.6f, 0.95f, 1}};
    std::vector<Gradient> laneNoteGradients;
    std::vector<Asset<Sound>> laneHitSounds;  ///< A struck note's sound, lane by lane; a lane may go without.
    Asset<Sound> musicSound;                  ///< The backing track, started again whenever it ends.
    float musicStartVolume = 0.6f;
    float musicMinVolume = 0.25f;
    float musicMaxVolume = 1;
    float musicPerfectVolumeStep = 0.08f;  ///< The backing's rise for each perfect note.
    float musicMissVolumeStep = 0.15f;     ///< Its fall for each miss.
    float musicVolumeLerpSpeed = 2;        ///< Volume a second towards where it is going.
};

}  // namespace fernwick
