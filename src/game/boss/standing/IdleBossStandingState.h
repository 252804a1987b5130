#pragma once

#include "game/guests/idle/IdleStateBase.h"

namespace fernwick {

class ActorWorldPoints;
class AnimatorModule;
class BodyReferencesModule;
class HeadIKModule;
class MinigameActivityService;
class PlayerActivityMonitor;
class QuestContainerModule;
class QuestSystem;

/// The boss at his post while he still has work to hand out: stands, checks his watch, folds his arms, taps his foot,
/// and stays there until the last of it is given and said. From then on he watches the player: each time the player
/// has stood about too long he goes over to nag, whatever he is doing, unless the tutorial or a mini game runs, or he
/// is fighting or in some other state that nothing may cut short.
class IdleBossStandingState final : public IdleStateBase {
public:
    static void Describe(Schema<IdleBossStandingState>& schema);

    ActorStates StateID() const override { return ActorStates::IdleBossStanding; }
    bool UseStepByStep() const override { return true; }

private:
    void Inject(Container& services) override;
    void OnInitializeState() override;
    void OnStartState() override;
    Routine StepByStep() override;
    void OnEndState() override;
    void OnDestroyState() override;
    bool HasWorkLeft() const;
    void OnIdleDetected();

    Vec2 _idleDurationLimits{5, 10};           ///< Seconds, the least and most that one round of idling lasts.
    std::vector<std::string> _idleAnimations;  ///< States of his animator, one drawn for each round.

    Ref<AnimatorModule> _animatorModule;
    Ref<HeadIKModule> _headIKModule;
    Ref<ActorWorldPoints> _worldPoints;
    Ref<BodyReferencesModule> _bodyReferencesModule;
    Ref<QuestSystem> _questSystem;
    Ref<QuestContainerModule> _questContainerModule;
    Ref<PlayerActivityMonitor> _activityMonitor;  ///< Optional.
    Ref<MinigameActivityService> _minigameActivity;

    float _idleDuration = 0;
};

}  // namespace fernwick
