#pragma once

#include "game/actors/body/health/IFightState.h"
#include "game/actors/states/StateBase.h"

namespace fernwick {

class AnimatorModule;
class EmotionsModule;
class FightCreator;
class LocomotionAnimatorModule;
class MinigameActivityService;

/// A tough with a gun of its own, shot at or near: it stands there outraged for a moment, then turns its own gun on
/// whoever it is told of. Against the player while a game is on, it lets it be and goes back to its routine.
class ActorDisarmedState final : public StateBase, public IFightState, public IFightTargetProvider {
public:
    static void Describe(Schema<ActorDisarmedState>& schema);

    ActorStates StateID() const override { return ActorStates::Disarmed; }
    bool IsHighPriority() const override { return true; }
    bool UseStepByStep() const override { return true; }

    void UpdateFightTarget(Ref<fernwick::FightTarget> fightTarget) override { _fightTarget = fightTarget; }
    Ref<fernwick::FightTarget> FightTarget() const override { return _fightTarget; }

private:
    void Inject(Container& services) override;
    void OnStartState() override;
    Routine StepByStep() override;
    void OnEndState() override;

    float _indignationDuration = 2;  ///< Seconds of outrage before it draws.

    Ref<AnimatorModule> _animatorModule;
    Ref<LocomotionAnimatorModule> _locomotion;
    Ref<EmotionsModule> _emotionsModule;
    Ref<MinigameActivityService> _minigameActivity;
    Ref<FightCreator> _fightCreator;

    Ref<fernwick::FightTarget> _fightTarget;
};

}  // namespace fernwick
