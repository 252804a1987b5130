/*
 * Collects an actor's states into a map by id and moves the actor from one to the next. Requests
 * by id, by reference or from the activity list end in ChangeState, which ends the current state,
 * lets Enter start the next and then raises StateChanged. A state may ask for another change while
 * it starts, so Enter keeps a stack of starting states, and both methods check afterwards whether
 * their state is still current. Between changes, Tick updates the current state.
 */
#include "game/actors/states/StateMachineModule.h"

#include "engine/base/Random.h"
#include "game/actors/states/IIdleState.h"
#include "game/core/update/PersistentUpdateService.h"
#include "game/spatial/culling/CullingGroupElement.h"

namespace fernwick {

void StateMachineModule::Describe(Schema<StateMachineModule>& schema) {
    schema.Extends<ActorModule>()
        .Field("debug", &StateMachineModule::_debug)
        .Field("idleState", &StateMachineModule::_idleState)
        .Field("fightStates", &StateMachineModule::_fightStates)
        .Field("activityStates", &StateMachineModule::_activityStates)
        .Field("firstState", &StateMachineModule::_firstState)
        .Field("cullingGroupElement", &StateMachineModule::_cullingGroupElement);
}

void StateMachineModule::Inject(Container& services) { services.Fill(_persistentUpdateService); }

void StateMachineModule::InitializeModule() {
    TryInitializeStateMachine();
    // Something may have requested a state before this ran; the first state must not replace it.
    if (_currentStateID != -1) return;
    if (_firstState) {
        ChangeState(*_firstState);
    } else {
        Log::Warning("{} has no first state to start in", Owner().Path());
    }
}

void StateMachineModule::TryInitializeStateMachine() {
    // The flag is set before the work, so a call back into this method from OnInitializeState or
    // an OnInitialized listener returns at once instead of collecting again.
    if (std::exchange(_isInitialized, true)) return;
    for (const Ref<StateBase>& state : GetComponentsInChildren<StateBase>()) {
        const int id = static_cast<int>(state->StateID());
        if (!_states.emplace(id, state).second) {
            throw std::logic_error(fmt::format("StateMachine {} has two states of the id {}", Owner().Path(), id));
        }
        state->_stateMachine = this;
        state->OnInitializeState();
    }
    // Drawn before OnInitialized is raised, so fight states that a listener adds take no part in
    // this draw.
    SetRandomFightState();
    OnInitialized();
}

void StateMachineModule::OnEnable() {
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Regular, {this, &StateMachineModule::Tick},
                                             _updateHandle, !_cullingGroupElement);
}

void StateMachineModule::OnDisable() {
    // The current state stays current and gets no OnEndState. OnEnable registers its ticks again
    // but does not restart its steps.
    _stepRoutine.Stop();
    _stepRoutine = {};
    _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
}

void StateMachineModule::OnDestroy() {
    // Reaches the collected states whether or not they were ever entered.
    for (const auto& [id, state] : _states) {
        if (state) state->OnDestroyState();
    }
}

void StateMachineModule::Tick(float delta) {
    // The lock holds back updates as well as changes; a step routine already running is not
    // stopped by it.
    if (!_isStateLocked && _currentState) _currentState->OnUpdateState(delta);
}

void StateMachineModule::ChangeState(int stateID) {
    // A refused request is dropped, not kept for later. That also holds for a deferred change that
    // comes due while the machine is locked.
    if (!Owner().IsActive() || _isStateLocked) return;
    TryInitializeStateMachine();

    const auto found = _states.find(stateID);
    const Ref<StateBase> next = found != _states.end() ? found->second : nullptr;
    // Say A's start asks for B, and B's start asks for A. A is still in the list, so B stays
    // current for now and A is requested again in the next frame.
    if (next && std::ranges::count(_starting, next) > 0) {
        RestartRoutine(_deferredChange, DeferredChangeRoutine(stateID));
        return;
    }
    // Whatever was put off is overtaken by this change.
    _deferredChange.Stop();

    _previousStateID = _currentStateID;
    if (_currentState) {
        // Listeners still see the old state as current. Its steps are stopped before OnEndState so
        // that none runs on after the end, and the fields are cleared only afterwards, so
        // OnEndState also finds its state current.
        BeforeStateChanged();
        _stepRoutine.Stop();
        _stepRoutine = {};
        _currentState->OnEndState();
        _currentState = nullptr;
        _currentStateID = -1;
    }

    if (next) {
        Enter(*next, stateID);
        // A change made while the state was starting has told of itself already.
        if (_currentState != next || _currentStateID != stateID) return;
        if (_debug) Log::Info("StateMachine Start State: {}", next->Owner().Name());
    } else {
        // The old state has already ended here, so StateChanged reports -1 as the current id.
        Log::Error("StateMachine There is no such stateID: {}", stateID);
    }
    StateChanged(_previousStateID, _currentStateID);
}

void StateMachineModule::Enter(StateBase& state, int stateID) {
    _currentState = state;
    _currentStateID = stateID;
    _starting.push_back(state);
    const auto stillCurrent = [&] { return _currentState == &state && _currentStateID == stateID; };
    try {
        state.OnStartState();
        if (stillCurrent() && state.UseStepByStep()) {
            const RoutineHandle step = StartRoutine(state.StepByStep());
            // The first step may itself have changed the state. Storing its handle then would
            // overwrite that of the newer state's routine, so it is stopped instead.
            if (stillCurrent()) {
                _stepRoutine = step;
            } else {
                step.Stop();
            }
        }
    } catch (...) {
        // Without this, a start that throws would leave the state listed as starting, and later
        // changes to it would be deferred again and again.
        _starting.pop_back();
        throw;
    }
    _starting.pop_back();
}

Routine StateMachineModule::DeferredChangeRoutine(int stateID) {
    co_await NextFrame();
    ChangeState(stateID);
}

void StateMachineModule::ChangeState(StateBase& newState) {
    TryInitializeStateMachine();
    // Searches by identity and uses the id the state was collected under; a state from outside the
    // collection is only logged.
    for (const auto& [id, state] : _states) {
        if (state == &newState) return ChangeState(id);
    }
    Log::Error("StateMachine Make state {} a child of StateMachineModule.", newState.Owner().Name());
}

Ref<StateBase> StateMachineModule::GetStateById(int stateID) {
    TryInitializeStateMachine();
    const auto found = _states.find(stateID);
    return found != _states.end() ? found->second : nullptr;
}

bool StateMachineModule::CanChangeTo(ActorStates stateID) const {
    // Does not collect the states itself, so the answer is false before that has happened. The
    // lock is not considered either.
    const auto found = _states.find(static_cast<int>(stateID));
    return found != _states.end() && found->second && found->second->CanEnter();
}

bool StateMachineModule::IsState(std::span<const ActorStates> states) const {
    return _currentState && std::ranges::count(states, _currentState->StateID()) > 0;
}

bool StateMachineModule::IsInAggroState() const {
    return std::ranges::any_of(_fightStates, [this](const Ref<StateBase>& state) {
        return state && static_cast<int>(state->StateID()) == _currentStateID;
    });
}

void StateMachineModule::CurrentActicityState() {
    if (_activityStates.empty()) return;
    // The index must lie within the list. Only CanEnter counts for this activity; its chance is
    // not rolled.
    StateBase& state = *_activityStates[_activityStateIndex];
    if (state.CanEnter()) {
        ChangeState(state);
    } else {
        NextActicityState();
    }
}

bool StateMachineModule::EnterActivityOf(ActorStates stateID) {
    for (size_t i = 0; i < _activityStates.size(); ++i) {
        if (_activityStates[i] && _activityStates[i]->StateID() == stateID) {
            _activityStateIndex = static_cast<int>(i);
            CurrentActicityState();
            // True means that the state was found. If it refused to be entered, another activity
            // may have been entered in its place.
            return true;
        }
    }
    return false;
}

void StateMachineModule::NextActicityState() {
    const int count = static_cast<int>(_activityStates.size());
    if (count == 0) return;
    // Each of the others is tried once, in list order; when all refuse, the round ends where it began.
    for (int examinations = count >= 2 ? count - 1 : 0;;) {
        _activityStateIndex = (_activityStateIndex + 1) % count;
        // With three activities and the index at 0, 1 and 2 are examined; if both refuse, the
        // index returns to 0 and stops there unrolled. A single activity comes straight back to
        // itself.
        if (examinations == 0 || Accepts(*_activityStates[_activityStateIndex])) break;
        --examinations;
    }
    StateBase& chosen = *_activityStates[_activityStateIndex];
    // The activity the round began with has not been asked yet, so it may still refuse; then no
    // change is made.
    if (chosen.CanEnter()) ChangeState(chosen);
}

bool StateMachineModule::Accepts(const StateBase& state) const {
    // CanEnter comes first, so a state that refuses uses up no random number.
    return state.CanEnter() && RollStateChance(state.StateID());
}

bool StateMachineModule::RollStateChance(ActorStates stateID) const {
    const auto chance = _stateChancesOverride.find(stateID);
    // A chance of 0.25 passes about one roll in four; a state without an entry passes with no
    // draw.
    return chance == _stateChancesOverride.end() || Random::Value() < chance->second;
}

void StateMachineModule::ChangeIdleState(int stateID) {
    const auto found = _states.find(stateID);
    if (found == _states.end()) return;
    // A known state that is not an IIdleState clears the idle state, while an unknown id leaves it
    // alone. Nothing is entered here.
    _idleState = found->second.As<IIdleState>() ? found->second : nullptr;
}

void StateMachineModule::SetRandomFightState() {
    // A single fight state needs no draw, which would shift every draw after it.
    if (_fightStates.size() == 1) {
        _fightState = _fightStates.front();
    } else if (!_fightStates.empty()) {
        _fightState = Random::Pick(_fightStates);
    }
}

}  // namespace fernwick
