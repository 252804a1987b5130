#pragma once

#include <vector>

#include "game/guests/idle/IdleStateBase.h"

namespace fernwick {

class ActorWorldPoints;
class AnimatorModule;
class HandsIKModule;
class HeadIKModule;
class LocomotionAnimatorModule;
class VipRoomLogic;

/// The VIP room's dancer: with her back to the room she warms up by her pole until the rich guest on the sofa sits
/// watching, then turns to him and dances for as long as he stays. The room's logic sends her on when he leaves.
class ActorStripGirlIdleVipState final : public IdleStateBase {
public:
    static void Describe(Schema<ActorStripGirlIdleVipState>& schema);

    ActorStates StateID() const override { return ActorStates::IdleStripDanceVip; }
    bool UseStepByStep() const override { return true; }

    bool IsDancing() const { return _isDancing; }
    /// While the room's dance show is on, she keeps away from her pole.
    bool CanEnter() const override { return !_heldOff; }
    void SetHeldOff(bool heldOff) { _heldOff = heldOff; }

    Event<> OnStateStarted;  ///< A frame after the state starts.
    Event<> OnStateEnded;

private:
    void Inject(Container& services) override;
    void OnInitializeState() override;
    void OnStartState() override;
    Routine StepByStep() override;
    void OnUpdateState(float) override {}
    void OnEndState() override;

    Routine DelayedOnStartState();
    bool IsWatched() const;
    Routine WarmUp();
    Routine WaitWatched(float seconds);
    void SetHandsOnPole(bool onPole);

    std::vector<std::string> _idleAnimations;  ///< The warm-ups, played in any order while she waits.
    Vec2 _idleDelayLimits{0.5f, 2};            ///< Seconds between two of them, least and most.

    Ref<VipRoomLogic> vipRoomLogic;
    Ref<LocomotionAnimatorModule> _locomotionAnimator;
    Ref<ActorWorldPoints> _worldPoints;
    Ref<AnimatorModule> _animatorModule;
    Ref<HeadIKModule> _headIKModule;
    Ref<HandsIKModule> _handsIKModule;
    RoutineHandle _delayedStart;
    bool _isDancing = false;
    bool _heldOff = false;
};

}  // namespace fernwick
