#pragma once

#include "engine/base/Event.h"
#include "game/guests/idle/IdleStateBase.h"

namespace fernwick {

class AnimatorModule;
class HandsIKModule;
class HeadIKModule;
class LocomotionAnimatorModule;
class ActorWorldPoints;

/// The pole dancer's show: she walks to her pole, dances whole routines on it for a time drawn from
/// `danceDurationLimits`, steps back, turns to the room and goes on to her next activity; hemmed in on the way, she
/// gives the walk up and goes on without dancing. A routine that is under way
/// when the time runs out is danced to its end. Each routine's start is announced, for the spots that watch her.
class ActorStripGirlIdleState : public IdleStateBase {
public:
    static void Describe(Schema<ActorStripGirlIdleState>& schema);

    ActorStates StateID() const override { return ActorStates::IdleStripDance; }
    bool UseStepByStep() const override { return true; }

    /// Whether she goes on to another routine.
    virtual bool KeepDancing() const { return currentDanceDuration > 0; }
    bool IsDancing() const { return isDancing; }
    float DanceDuration() const { return danceDuration; }

    Event<> OnDanceStarted;  ///< At the start of each routine.
    Event<> OnDanceStopped;  ///< When she is done, or is called away mid-routine.
    Event<> OnStateStarted;
    Event<> OnStateEnded;

protected:
    void Inject(Container& services) override;
    void OnInitializeState() override;
    void OnStartState() override;
    Routine StepByStep() override;
    void OnUpdateState(float deltaTime) override;
    void OnEndState() override;

    /// For the event's variant, which reports how the set-up went.
    virtual void Report(std::string_view) const {}
    /// Whether, hemmed in on her way to the pole for good, she gives the walk up and goes on to her next activity.
    virtual bool GoesOnWhenKeptFromThePole() const { return true; }

    Ref<LocomotionAnimatorModule> _locomotionAnimator;
    Ref<ActorWorldPoints> _worldPoints;
    Ref<AnimatorModule> _animatorModule;
    Ref<HeadIKModule> _headIKModule;
    Ref<HandsIKModule> _handsIKModule;

private:
    void SetHandsOnPole(bool onPole);

    Vec2 danceDurationLimits;  ///< Seconds of dancing, least and most; 0 dances no routine at all.
    bool isDancing = false;
    float danceDuration = 0;
    float currentDanceDuration = 0;
};

/// The same show for the VIP room's dance event, which keeps her dancing until it changes her state itself.
class ActorStripDanceMinigameState final : public ActorStripGirlIdleState {
public:
    static void Describe(Schema<ActorStripDanceMinigameState>& schema) { schema.Extends<ActorStripGirlIdleState>(); }

    ActorStates StateID() const override { return ActorStates::IdleStripDanceMinigame; }
    bool KeepDancing() const override { return true; }

private:
    void OnStartState() override;
    /// The show waits on her, and it calls her away itself.
    bool GoesOnWhenKeptFromThePole() const override { return false; }
    void Report(std::string_view line) const override;
};

}  // namespace fernwick
