#pragma once

#include "game/actors/states/StateBase.h"
#include "game/core/enums/TypeKeys.h"

namespace fernwick {

class Actor;
class AnimatorModule;
class BodyReferencesModule;
class AttentionModule;
class DistanceCheckAgent;
class DistanceCheckArea;
class DistanceCheckSystem;
class EmotionsModule;
class FightCreator;
class FightTarget;
class HeadIKModule;
class HitTrackingModule;
class LocomotionAnimatorModule;
class MinigameActivityService;
class PlayerActivityMonitor;
class QuestSystem;
class SpeechBubbleService;
class VoicelineModule;
struct VoicelineSoundEntry;
struct HitParam;

/// The boss walks up to a player who has stood about too long and, every few seconds, once he has stopped, stands
/// close and faces the player, throws a fit with a line to go with it. Work brings his praise; so does nothing else.
/// He gives up after a while, when the tutorial begins again or a mini game starts; two blows within a few seconds and
/// he fights. The stationary kind nags from where he stands, turning on the spot.
class BossNagState final : public StateBase {
public:
    static void Describe(Schema<BossNagState>& schema);

    ActorStates StateID() const override { return ActorStates::ActorBossNag; }
    bool IsHighPriority() const override { return true; }
    bool UseStepByStep() const override { return true; }

    /// For the next nag; its end clears it.
    void SetStationaryNag(bool stationary) { _stationary = stationary; }

    /// Keeps an approach target off a stage area, on the side of it that faces the boss. Only x and z count; the size
    /// of the area is its object's scale.
    static Vec3 ClampTargetOutsideArea(Vec3 worldTarget, Vec3 bossPosition, const DistanceCheckArea& area,
                                       float offset);

    /// Says a line and shows it in the bubble for `duration` seconds.
    void ShowRandomNagPhrase(float duration);

private:
    void Inject(Container& services) override;
    void OnInitializeState() override;
    void OnStartState() override;
    Routine StepByStep() override;
    void OnUpdateState(float deltaTime) override;
    void OnEndState() override;

    void OnPlayerWorking() { _shouldExit = true; }
    void OnTutorialChanged();
    void OnMinigameActivityChanged(bool active);
    void OnHit(const HitParam& hit);
    void OnPlayerEnterStage(DistanceCheckAgent& agent, DistanceCheckArea& area);
    void OnPlayerLeaveStage(DistanceCheckAgent& agent, DistanceCheckArea& area);
    void ListenToStage(bool on);
    bool TracksStage() const { return _playerAgent && _stageAreaZoneType.Value() != 0; }

    SceneObject& Root() const;
    /// What the bubble shows for the line he says: its words, else one of the phrases, else nothing.
    std::string ResolveBubblePhrase(const VoicelineSoundEntry* entry) const;
    void ResolveBubbleAnchor(Ref<SceneObject>& anchor, Vec3& localOffset) const;
    /// The flat way from the boss to the player's head, and how far that is.
    Vec3 FlatToPlayer() const;
    /// Whether the boss faces the player closely enough to start at him.
    bool FacesPlayer() const;
    Routine Gesture();

    // Settings.
    float _distanceToPlayer = 0.8f;                ///< Metres between the player and where he walks to.
    float _actorVelocityForAttackLessThan = 0.5f;  ///< Metres a second; slower, he may start.
    float _vectorFromPlayerLerpSpeed = 4;          ///< Of the way he comes from, smoothed.
    float _attackDistanceToPlayer = 1;             ///< Metres, flat.
    float _attackDotToPlayer = 0.5f;
    std::vector<std::string> _displeasureAnimations;  ///< Upper-body states of his animator.
    Vec2 _attackPeriod{2, 4};                         ///< Seconds between two fits.
    float _nagBubbleHeight = 1.8f;
    float _nagBubbleRightOffset = 0.25f;
    Ref<SceneObject> _nagBubblePoint;  ///< Optional; the offsets are then not used.
    std::vector<std::string> _nagPhrases{"Работай!", "Хватит бездельничать!", "Я за что тебе плачу?!"};
    int _hitsToTriggerFight = 2;
    float _hitWindow = 3;        ///< Seconds at most between two blows that count together.
    float _maxNagDuration = 60;  ///< Seconds.
    float _stationaryTurnSpeed = 3;
    AreaZoneType _stageAreaZoneType{0};  ///< None: the stage is not minded.
    float _onStageDistanceToPlayer = 5;
    float _onStageAttackDistanceToPlayer = 5.5f;
    float _stageBoundaryOffset = 0.3f;

    Ref<LocomotionAnimatorModule> _locomotion;
    Ref<AnimatorModule> _animatorModule;
    Ref<EmotionsModule> _emotions;
    Ref<HeadIKModule> _headIK;
    Ref<BodyReferencesModule> _bodyReferences;
    Ref<AttentionModule> _attention;
    Ref<HitTrackingModule> _hits;
    Ref<VoicelineModule> _voice;
    Ref<PlayerActivityMonitor> _monitor;
    Ref<QuestSystem> _questSystem;  ///< Optional.
    Ref<SpeechBubbleService> _bubble;
    Ref<FightCreator> _fightCreator;  ///< Optional.
    Ref<MinigameActivityService> _minigames;
    Ref<DistanceCheckSystem> _distanceChecks;
    Ref<Actor> _actor;

    Ref<SceneObject> _target;
    Vec3 _vectorFromPlayer{0};
    Ref<FightTarget> _fightTarget;
    Ref<DistanceCheckAgent> _playerAgent;
    std::vector<Ref<DistanceCheckArea>> _activeStageAreas;
    int _stageAreaCount = 0;
    int _hitsInWindow = 0;
    float _lastHitTime = 0;
    float _nagStartTime = 0;
    bool _shouldExit = false;
    bool _timedOut = false;
    bool _stationary = false;
    bool _playerOnStage = false;
};

}  // namespace fernwick
