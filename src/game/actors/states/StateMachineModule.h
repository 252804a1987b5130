#pragma once

#include <map>

#include "game/actors/framework/ActorModule.h"
#include "game/actors/framework/IActorStateMachine.h"
#include "game/actors/states/StateBase.h"
#include "game/core/update/UpdateHandle.h"

namespace fernwick {

class CullingGroupElement;
class PersistentUpdateService;

/// Runs an actor's states, which are the `StateBase` components on its object and below it. It enters the first
/// state when the actor starts, changes states on request, ticks the current one, and walks the activity list.
///
/// A change requested while the current state is starting wins, and the outer change ends quietly. A change to a
/// state that is itself still starting further up the same chain waits a frame, or a ring of states that each hand
/// on at once would never end.
class StateMachineModule final : public ActorModule, public IActorStateMachine {
public:
    static void Describe(Schema<StateMachineModule>& schema);

    /// Raised once the states have been collected; the guest's class fills in the lists here.
    Event<> OnInitialized;
    Event<> BeforeStateChanged;
    /// With the previous and the current id; -1 stands for none.
    Event<int, int> StateChanged;

    void InitializeModule() override;
    bool InitializesLast() const override { return true; }
    /// Collects the states, once.
    void TryInitializeStateMachine();

    /// Nothing happens while locked or switched off. An unknown id leaves the actor in no state.
    void ChangeState(int stateID) override;
    void ChangeState(ActorStates state) { ChangeState(static_cast<int>(state)); }
    void ChangeState(StateBase& newState);
    bool CanGiveWay() const override { return _currentState && _currentState->CanGiveWay(); }
    void TestChangeState(StateBase& state) { ChangeState(state); }

    Ref<StateBase> GetStateById(int stateID);
    bool CanChangeTo(ActorStates stateID) const;
    bool IsState(int stateID) const { return stateID == _currentStateID; }
    bool IsState(ActorStates stateID) const { return IsState(static_cast<int>(stateID)); }
    bool IsState(std::span<const ActorStates> states) const;
    bool IsInAggroState() const;
    bool IsCurrentStateHighPriority() const { return _currentState && _currentState->IsHighPriority(); }

    /// Enters the activity at the index, or the next one that will have it.
    void CurrentActicityState();
    /// Tries the other activities in turn, each by its chance, and enters the first that accepts.
    void NextActicityState();
    /// Makes the first activity of the list that is the state the current one and enters it as `CurrentActicityState`
    /// does; false, and nothing changed, when the list holds no such state.
    bool EnterActivityOf(ActorStates stateID);
    /// True unless the state has a chance and loses the roll.
    bool RollStateChance(ActorStates stateID) const;

    void LockState() { _isStateLocked = true; }
    void UnlockState() { _isStateLocked = false; }
    bool IsStateLocked() const { return _isStateLocked; }
    void ChangeIdleState(int stateID);
    void SetRandomFightState();
    void ResetFightState() { SetRandomFightState(); }

    Ref<StateBase> CurrentState() const { return _currentState; }
    int CurrentStateID() const { return _currentStateID; }
    int PreviousStateID() const { return _previousStateID; }
    void SetPreviousStateID(int id) { _previousStateID = id; }
    Ref<StateBase> IdleState() const { return _idleState; }
    void SetIdleState(Ref<StateBase> state) { _idleState = state; }
    Ref<StateBase> FightState() const { return _fightState; }
    void SetFightState(Ref<StateBase> state) { _fightState = state; }
    Ref<StateBase> FirstState() const { return _firstState; }
    void SetFirstState(Ref<StateBase> state) { _firstState = state; }
    std::vector<Ref<StateBase>>& ActiveStates() { return _activityStates; }
    int ActivityStateIndex() const { return _activityStateIndex; }
    void SetActivityStateIndex(int index) { _activityStateIndex = index; }
    /// Chances from 0 to 1 of the activities that are not always taken.
    std::map<ActorStates, float>& StateChancesOverride() { return _stateChancesOverride; }

    /// Flags of the guests' routines, kept here for them.
    bool PerformerCommentLock = false;
    bool RedirectToChillOnReturn = false;

private:
    void Inject(Container& services) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Tick(float delta);
    bool Accepts(const StateBase& state) const;
    void Enter(StateBase& state, int stateID);
    Routine DeferredChangeRoutine(int stateID);

    bool _debug = false;  ///< Logs every state that starts.
    Ref<StateBase> _idleState;
    std::vector<Ref<StateBase>> _fightStates;  ///< One of them becomes the fight state.
    std::vector<Ref<StateBase>> _activityStates;
    Ref<StateBase> _fightState;
    Ref<StateBase> _firstState;
    Ref<CullingGroupElement> _cullingGroupElement;  ///< With one, the tick waits its turn within the frame's budget.

    Ref<PersistentUpdateService> _persistentUpdateService;
    UpdateHandle _updateHandle{this};

    Ref<StateBase> _currentState;
    int _previousStateID = -1;
    int _currentStateID = -1;
    std::map<ActorStates, float> _stateChancesOverride;
    std::map<int, Ref<StateBase>> _states;
    std::vector<Ref<StateBase>> _starting;  ///< The states whose start is under way, outermost first.
    bool _isInitialized = false;
    bool _isStateLocked = false;
    RoutineHandle _stepRoutine;
    RoutineHandle _deferredChange;
    int _activityStateIndex = 0;
};

}  // namespace fernwick
