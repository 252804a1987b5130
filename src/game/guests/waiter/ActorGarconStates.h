#pragma once

#include "game/core/enums/TypeKeys.h"
#include "game/guests/idle/IdleStateBase.h"
#include "game/guests/points/WorldPointType.h"

namespace fernwick {

class ActorWorldPoints;
class AnimatorModule;
class EmotionsModule;
class GarconModule;
class HeadIKModule;
class IServable;
class LocomotionAnimatorModule;
class PersonalityReactionModule;
class PickupHoldModule;
class PickupPooling;
class RagdollModule;
class ServPoint;
class ServPointLogic;
class ServTray;
class VoicelineModule;

/// What the waiter's four states share: the tray in the hand, held from state to state, and what happens when the
/// player knocks it out of the hand or takes the last thing off it. Either makes the waiter react a second later,
/// or at the start of the next of these states if this one ends first; a waiter who goes limp lets tray and all
/// fall without reacting to it.
template <class Base>
class ActorGarconStateBase : public Base {
public:
    static void Describe(Schema<ActorGarconStateBase>& schema);

    bool UseStepByStep() const override { return true; }

    static constexpr float ReactionDelaySeconds = 1;

protected:
    enum class Work { AtBar, FromBar, AtTable, ToBar };
    virtual Work Kind() const = 0;

    void Inject(Container& services) override;
    void OnInitializeState() override;
    void OnStartState() override;
    void OnEndState() override;
    /// Between the weights and taking the tray up: what the state itself sets up.
    virtual void OnStartWork() {}

    void ScheduleDelayedReaction();
    /// Walks to a free point of the type, and on to the next activity; at once when there is none.
    Routine WalkTo(WorldPointType pointType, bool pointBeforeVoice);
    /// Says a line, a while into the walk.
    Routine DelayedVoiceline();
    void DropTray();

    Ref<SceneObject> _trayPoint;  ///< Where the hand carries the tray.
    PickupTypes _trayPickupType;  ///< The pooled tray.

    Ref<Actor> _waiter;
    Ref<PickupHoldModule> _pickupHoldModule;
    Ref<LocomotionAnimatorModule> _locomotion;
    Ref<AnimatorModule> _animatorModule;
    Ref<HeadIKModule> _headIKModule;
    Ref<ActorWorldPoints> _worldPoints;
    Ref<PersonalityReactionModule> _reactions;
    Ref<GarconModule> _garconModule;
    Ref<VoicelineModule> _voicelines;
    Ref<ServPointLogic> _servPointLogic;
    Ref<RagdollModule> _ragdoll;

    Ref<ServTray> _servTray;
    Ref<ServPoint> _servPoint;
    bool _ignoreTrayEmpty = false;
    bool _earlyReturned = false;
    RoutineHandle _delayedReaction;
    RoutineHandle _delayedVoiceline;

private:
    void OnTrayCollideWithPlayer();
    void OnTrayBecameEmpty();
    void OnActorRagdollActivated();
    Routine DelayedReactionRoutine();
    void Unsubscribe();
};

extern template class ActorGarconStateBase<StateBase>;
extern template class ActorGarconStateBase<IdleStateBase>;

/// At the bar: what is left on the tray is handed in and goes, and one to a few fresh drinks are put on it. The first
/// of the waiter's states, and the one it idles in, at the bar.
class ActorGarconOnBarmenJobState final : public ActorGarconStateBase<IdleStateBase> {
public:
    static void Describe(Schema<ActorGarconOnBarmenJobState>& schema);

    ActorStates StateID() const override { return ActorStates::GarconJobOnBarmen; }

private:
    Work Kind() const override { return Work::AtBar; }
    void Inject(Container& services) override;
    void OnStartWork() override;
    Routine StepByStep() override;
    void FreeTray();
    void SpawnNewServables();

    float _moveServDuration = 0.5f;             ///< Seconds for the tray's load to be handed over.
    std::vector<PickupTypes> _servPickupTypes;  ///< What may be put on the tray.
    /// The tray whose load is on its way over the counter, and that load: the tray's container travels alone, and the
    /// tray may be gone by the time it arrives.
    Ref<ServTray> _handedTray;
    std::vector<Ref<IServable>> _handedItems;

    Ref<PickupPooling> _pickupPooling;
    bool _isStartPointUpdated = false;
};

/// From the bar to a table's waiting point.
class ActorGarconFromBarmenState final : public ActorGarconStateBase<StateBase> {
public:
    static void Describe(Schema<ActorGarconFromBarmenState>& schema) {
        schema.Extends<ActorGarconStateBase<StateBase>>();
    }

    ActorStates StateID() const override { return ActorStates::GarconFromBarmen; }

private:
    Work Kind() const override { return Work::FromBar; }
    void Inject(Container& services) override;
    void OnStartWork() override;
    void OnEndState() override;
    Routine StepByStep() override;

    Ref<EmotionsModule> _emotions;
};

/// At the table: the drinks are set down on its nearest serving spot, what stood there is taken onto the tray, and
/// now and then the waiter trips a few seconds later.
class ActorGarconJobState final : public ActorGarconStateBase<StateBase> {
public:
    static void Describe(Schema<ActorGarconJobState>& schema);

    ActorStates StateID() const override { return ActorStates::GarconJob; }

private:
    Work Kind() const override { return Work::AtTable; }
    void Inject(Container& services) override;
    void OnStartWork() override;
    Routine StepByStep() override;
    void FreeTray();
    void TakeOldServToTray();
    Routine DelayedFallDown();

    float _stumbleProcent = 0;  ///< Per cent: the chance of tripping after a table, never quite none.

    std::vector<Ref<IServable>> _trayServItems;  ///< What the last visit set down, which it never takes back up.
    std::vector<Ref<IServable>> _tempServables;
    std::vector<Ref<IServable>> _nearServables;
    Ref<ServTray> _handedTray;  ///< Whose load is being set down on the table.
    /// The old things on their way from the table onto the tray.
    struct Collected {
        Ref<SceneObject> object;
        Ref<SceneObject> anchor;  ///< Its own point that meets the place.
        Ref<SceneObject> place;
        Ref<ServTray> tray;
        Pose start;
    };
    std::vector<Collected> _collected;
    RoutineHandle _delayedFallDown;
};

/// Back from the table to the bar.
class ActorGarconToBarmenState final : public ActorGarconStateBase<StateBase> {
public:
    static void Describe(Schema<ActorGarconToBarmenState>& schema) {
        schema.Extends<ActorGarconStateBase<StateBase>>();
    }

    ActorStates StateID() const override { return ActorStates::GarconToBarmen; }

private:
    Work Kind() const override { return Work::ToBar; }
    void OnStartWork() override;
    Routine StepByStep() override;
};

}  // namespace fernwick
