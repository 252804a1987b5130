#pragma once

#include <map>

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
/// the player, only a few at once, and each kind only a few times in a while. The boss's scripted lines always pass.
class VoicelineManager final : public Component {
public:
    static void Describe(Schema<VoicelineManager>& schema);

    /// Picks a line of this kind in this voice and starts it on the actor's head, if the gate lets it. The sound may be
    /// null even on success, when the sound service could not play it.
    bool TryCreateVoiceOnActor(const Actor& actor, VoicelineType type, VoiceId voiceId, VoicelineSoundEntry& entry,
                               PlayingSound& playingSound);
    bool TryGetTypeSettings(VoicelineType type, VoicelineTypeSettings& settings) const;
    /// How near the player must come for a line that waits for it.
    float ProximityRetryDistance() const { return _maxPlayDistance * _proximityRetryFraction; }
    /// True when the distance is 0 or less, or there is no player to measure from.
    bool IsPlayerWithin(Vec3 point, float distance);

    bool IsLimitExempt(VoicelineType type) const;
    bool IsRateLimited(VoicelineType type) const;
    void RecordVoicelinePlay(VoicelineType type);
    void PruneFinishedVoicelines();
    Ref<SceneObject> GetPlayerTransform();

private:
    void Inject(Container& services) override;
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
    int _maxPerWindow = 2;               ///< Plays of one kind in a window; below 1, no rate limit.
    float _maxPlayDistance = 10;         ///< Metres from the player to the head; 0 or less: anywhere.
    float _proximityRetryFraction = 0.5f;
    std::vector<VoicelineTypeSettings> _typeSettings{{VoicelineType::Dancing, false, true},
                                                     {VoicelineType::PanicRun, false, true},
                                                     {VoicelineType::Pooping, true, false},
                                                     {VoicelineType::Pissing, true, false},
                                                     {VoicelineType::Vomiting, true, false},
                                                     {VoicelineType::GraffityPainting, true, false},
                                                     {VoicelineType::VipStripGirlPhoneTalk, true, false}};
    Ref<SceneObject> _playerTransform;

    Ref<IAudioService> _audioService;
    std::vector<PlayingSound> _activeVoicelines;
    std::map<VoicelineType, std::vector<float>> _recentPlayTimes;  ///< Oldest first, inside the window.
    float _lastVoicelinePlayTime = -std::numeric_limits<float>::infinity();
};

}  // namespace fernwick
