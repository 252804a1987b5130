#pragma once

#include <optional>

#include "game/actors/voice/VoicelinePalette.h"
#include "game/core/sound/IPlayingSound.h"

namespace fernwick {

class Actor;
class IAudioService;

/// How a kind of line repeats while a state keeps it going.
struct VoicelineTypeSettings {
    static void Describe(Schema<VoicelineTypeSettings>& schema);

    VoicelineType Type = VoicelineType::None;
    bool ApproachRetrigger = false;  ///< Waits to be said until the player comes near.
    bool Continuous = false;         ///< Said again and again,
    Vec2 ContinuousInterval{2, 5};   ///< every so many seconds, drawn anew each time.
};

/// The one door through which every actor's line passes. It keeps the club from talking over itself: only lines near
/// the player, only a few at once, and no line said more than a few times in a while. The boss's scripted lines
/// always pass. Repetition is counted by the line and not by its kind, so that a hall full of talkers and dancers is
/// heard: the second conversation of the evening is not silenced because the first one used up "an answer". And the
/// few lines at once are those nearest the player, so a dancer's call across the floor does not silence the talker
/// beside it.
class VoicelineManager final : public Component {
public:
    static void Describe(Schema<VoicelineManager>& schema);

    /// Picks a line of this kind in this voice and starts it on the actor's head, if the gate lets it. The sound may be
    /// null even on success, when the sound service could not play it.
    bool TryCreateVoiceOnActor(const Actor& actor, VoicelineType type, VoiceId voiceId,
                               const VoicelineSoundEntry*& entry, PlayingSound& playingSound);
    bool TryGetTypeSettings(VoicelineType type, VoicelineTypeSettings& settings) const;
    /// How near the player must come for a line that waits for it.
    float ProximityRetryDistance() const { return _maxPlayDistance * _proximityRetryFraction; }
    /// True when the distance is 0 or less, or there is no player to measure from.
    bool IsPlayerWithin(Vec3 point, float distance);

    bool IsLimitExempt(VoicelineType type) const;
    /// Whether this row of the palette was said too often in the last window.
    bool IsRateLimited(size_t row) const;
    void RecordVoicelinePlay(size_t row);
    void PruneFinishedVoicelines();
    Ref<SceneObject> GetPlayerTransform();

private:
    void Inject(Container& services) override;
    void Awake() override;
    bool RateLimitOn() const { return _maxPerWindow >= 1 && _rateLimitWindowSeconds > 0; }

    Asset<VoicelinePalette> _palette;
    int _maxConcurrentVoicelines = 4;  ///< 0 or less: no cap.
    std::vector<VoicelineType> _limitExemptTypes{
        VoicelineType::BossNagNegative,         VoicelineType::BossNagPositive,
        VoicelineType::BossTrashTutorial,       VoicelineType::BossPlateWasherTutorial,
        VoicelineType::BossDirtCleanerTutorial, VoicelineType::BossFinalIncomeTutorial,
        VoicelineType::BossCompleteTutorial,    VoicelineType::BossComeToMe1,
        VoicelineType::BossComeToMe2,           VoicelineType::BossComeToMe3,
        VoicelineType::BossComeToMe4,           VoicelineType::BossComeToMe5};
    float _rateLimitWindowSeconds = 15;  ///< 0 or less: no rate limit.
    int _maxPerWindow = 2;               ///< Plays of one line in a window; below 1, no rate limit.
    float _maxPlayDistance = 10;         ///< Metres from the player to the head; 0 or less: anywhere.
    float _proximityRetryFraction = 0.5f;
    /// Metres. With every place taken, a line this much nearer the player than the farthest one that plays stops
    /// that one and is said instead, as a voice nearby drowns out one across the hall.
    float _drownOutMargin = 2;
    std::vector<VoicelineTypeSettings> _typeSettings{{VoicelineType::Dancing, false, true},
                                                     {VoicelineType::PanicRun, false, true},
                                                     {VoicelineType::Pooping, true, false},
                                                     {VoicelineType::Pissing, true, false},
                                                     {VoicelineType::Vomiting, true, false},
                                                     {VoicelineType::GraffityPainting, true, false},
                                                     {VoicelineType::VipStripGirlPhoneTalk, true, false}};
    Ref<SceneObject> _playerTransform;

    Ref<IAudioService> _audioService;
    struct ActiveLine {
        PlayingSound Sound;
        Ref<SceneObject> Head;  ///< Where it is said; empty for an actor without a head point.
    };
    /// The playing line farthest from the player, when it is more than `_drownOutMargin` farther than this head.
    std::optional<size_t> FarthestLineBeyond(const Ref<SceneObject>& head);

    std::vector<ActiveLine> _activeVoicelines;
    std::vector<std::vector<float>> _recentPlayTimes;  ///< By palette row, oldest first, inside the window.
    float _lastVoicelinePlayTime = -Infinity;
};

}  // namespace fernwick
