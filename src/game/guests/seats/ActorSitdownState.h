#pragma once

#include "engine/base/Curve.h"
#include "engine/scene/tweens/Tween.h"
#include "game/actors/sitting/SitStateType.h"
#include "game/actors/states/ISitdownTransitionState.h"
#include "game/actors/states/StateBase.h"
#include "game/core/enums/TypeKeys.h"

namespace fernwick {

class Actor;
class ActorWorldPoints;
class Chair;
class ChairPoint;
class PickupHoldModule;
class SittingModule;
class AnimatorModule;
class HeadIKModule;
class LocomotionAnimatorModule;
class SitPoint;

/// What every way of sitting down does: takes a free seat, walks up to it, sits down onto it and goes on to the
/// activity that the guest does seated. With no seat to be had the guest goes back to its first activity.
class ActorSitdownState : public StateBase, public ISitdownTransitionState {
public:
    static void Describe(Schema<ActorSitdownState>& schema);

    bool UseStepByStep() const override { return true; }

protected:
    void Inject(Container& services) override;
    void OnStartState() override;
    Routine StepByStep() override;
    void OnEndState() override;

    /// Looks for a free seat; taking it is left to the caller.
    virtual Ref<SceneObject> FindSeat() = 0;
    /// Whether the seat has all that this way of sitting needs.
    virtual bool Accepts(const SitPoint&) const { return true; }
    virtual SitStateType SitType() const = 0;
    /// Plays the sit-down, sliding the body onto the seat's pose. It may `Abandon` the seat instead.
    virtual Routine SitDown(const SitPoint& seat) = 0;
    /// The guest sits.
    virtual void OnSeated() {}
    /// Gives the seat up and goes back to the first activity.
    void Abandon();

    /// Tweens the body to the seated pose over the time given, eased by the curve when there is one.
    void SlideOnto(const SitPoint& seat, float duration, const Curve* ease = nullptr);
    /// Cross-fades to the state and says how long it plays.
    float Play(int stateHash);

    Ref<Actor> _actor;
    Ref<AnimatorModule> _animatorModule;
    Ref<LocomotionAnimatorModule> _locomotion;
    Ref<HeadIKModule> _headIKModule;
    Ref<ActorWorldPoints> _worldPoints;

    bool _abandoned = false;

private:
    void GiveUp();
};

/// Sits down sideways on the free sofa seat nearest to the guest.
class ActorSitdownToSofaSideState final : public ActorSitdownState {
public:
    static void Describe(Schema<ActorSitdownToSofaSideState>& schema);

    ActorStates StateID() const override { return ActorStates::SitdownSideToSofa; }

private:
    Ref<SceneObject> FindSeat() override;
    SitStateType SitType() const override { return SitStateType::SideSit; }
    Routine SitDown(const SitPoint& seat) override;

    float _durationMul = 1;    ///< How long the slide onto the seat takes, in lengths of the second half of the clip.
    Curve _animationCurveMul;  ///< The slide's easing; empty for the usual one.
};

/// Sits down sideways on the chair of the free chair seat nearest to the guest, setting the chair straight first, or
/// fetching one from the pool when the seat has none. While the guest sits, grabbing or breaking the chair knocks it
/// down.
class ActorSitdownToChairSideState final : public ActorSitdownState {
public:
    static void Describe(Schema<ActorSitdownToChairSideState>& schema);

    ActorStates StateID() const override { return ActorStates::SitdownSideToChair; }

private:
    void Inject(Container& services) override;
    void OnEndState() override;
    Ref<SceneObject> FindSeat() override;
    bool Accepts(const SitPoint& seat) const override;
    SitStateType SitType() const override { return SitStateType::SideSit; }
    Routine SitDown(const SitPoint& seat) override;
    void OnSeated() override;
    Routine FetchChair(Ref<ChairPoint> point);
    void Prepare(Chair& chair, bool solid);
    void LetChairGo();

    PickupTypes _chairType;
    Ref<SceneObject> _chairPoint;  ///< Where the guest holds a chair that it fetches.

    Ref<PickupHoldModule> _pickupHoldModule;
    Ref<SittingModule> _sittingModule;
    Ref<Chair> _chair;
    bool _isChairHandedOver = false;
    RoutineHandle _chairRoutine;
    Sequence _chairSequence;
};

/// Sits down facing forward on the VIP room's sofa.
class ActorSitdownToVipSofaState final : public ActorSitdownState {
public:
    static void Describe(Schema<ActorSitdownToVipSofaState>& schema) { schema.Extends<ActorSitdownState>(); }

    ActorStates StateID() const override { return ActorStates::SitdownToVipSofa; }

private:
    Ref<SceneObject> FindSeat() override;
    SitStateType SitType() const override { return SitStateType::DefaultSit; }
    Routine SitDown(const SitPoint& seat) override;
};

}  // namespace fernwick
