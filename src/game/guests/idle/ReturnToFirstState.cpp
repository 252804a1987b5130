#include "game/guests/idle/ReturnToFirstState.h"

#include "game/actors/body/knockout/ActorKnockoutState.h"
#include "game/actors/culling/ImposterModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/locomotion/LocomotionAnimatorModule.h"
#include "game/actors/references/BodyReferencesModule.h"
#include "game/actors/registry/CheckRespawnAccessabilityModule.h"
#include "game/actors/sensors/SensorModuleBase.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/guests/idle/IdleStateBase.h"
#include "game/guests/points/ActorWorldPoints.h"
#include "game/spatial/distance/DistanceCheckAgent.h"

namespace fernwick {

void ReturnToFirstState::Describe(Schema<ReturnToFirstState>& schema) {
    schema.Extends<StateBase>()
        .Field("resetIndex", &ReturnToFirstState::resetIndex)
        .Field("forceReturnToTargetZoneTypes", &ReturnToFirstState::_forceReturnToTargetZoneTypes);
}

void ReturnToFirstState::Inject(Container& services) {
    services.Fill(_actor, _locomotionModule, _worldPoints);
    _sensorModule = services.TryResolve<SensorModuleBase>();
    _bodyReferencesModule = services.TryResolve<BodyReferencesModule>();
    _imposterModule = services.TryResolve<ImposterModule>();
    _checkRespawnAccessabilityModule = services.TryResolve<CheckRespawnAccessabilityModule>();
}

void ReturnToFirstState::OnInitializeState() {
    _actorKnockoutState = StateMachine()->GetStateById(int(ActorStates::Knockout)).As<ActorKnockoutState>();
}

bool ReturnToFirstState::ShouldWanderObservePoints() const {
    return _actorKnockoutState && _actorKnockoutState->AllwaysReturnToIdle() && !_forceReturnToTarget;
}

bool ReturnToFirstState::StandsInForceReturnArea() const {
    if (!_bodyReferencesModule || _forceReturnToTargetZoneTypes.empty()) return false;
    const Ref<DistanceCheckAgent> agent = _bodyReferencesModule->DistanceCheckAgent();
    return agent &&
           std::ranges::any_of(_forceReturnToTargetZoneTypes, [&](AreaZoneType zone) { return agent->IsInArea(zone); });
}

void ReturnToFirstState::OnStartState() {
    _actor->SetTemp(ActorTempValues::HasBeenInFightState, false);
    _isDestinationReached = false;
    _gaveUpWalkHome = false;
    _locomotionModule->OnDestinationReached.Add(this, &ReturnToFirstState::OnDestinationReached);
    _locomotionModule->SetEnabled(true);
    _forceReturnToTarget = StandsInForceReturnArea();

    const Ref<SceneObject> home = HomePointOf(*StateMachine(), *_actor);
    if (ShouldWanderObservePoints()) {
        _locomotionModule->SetRVOEnabled(true);
        GoToNextObservePoint();
    } else if (home) {
        _locomotionModule->MoveTo(*home, LocomotionType::Default, PathfindingType::OnStart, true, false, -1, true);
        _locomotionModule->SetRVOEnabled(true);
    } else {
        // Without a home to walk to, the guest simply takes up its activities where it stands.
        Log::Warning("{} has no idle point to go back to", _actor->Owner().Path());
        Restart();
    }

    if (_sensorModule) {
        _sensorModule->OnPlayerEnterArea.Add(this, &ReturnToFirstState::OnPlayerEnterArea);
        _sensorModule->OnPlayerExitArea.Add(this, &ReturnToFirstState::OnPlayerExitArea);
        if (!_sensorModule->IsPlayerInArea && _imposterModule) _imposterModule->ActivateImposter();
    }
}

void ReturnToFirstState::GoToNextObservePoint() {
    _worldPoints->ReleasePoint(*_actor);
    if (const Ref<SceneObject> point = _worldPoints->TakePoint(*_actor, _worldPoints->GetObservePoint(_actor))) {
        _locomotionModule->MoveTo(*point, LocomotionType::Default, PathfindingType::OnStart, true, false, -1, true);
    }
}

void ReturnToFirstState::OnUpdateState(float) {
    if (ShouldWanderObservePoints() && _checkRespawnAccessabilityModule &&
        _checkRespawnAccessabilityModule->CanDoRespawn(true)) {
        StateMachine()->ChangeState(ActorStates::ReturnToIdle);
        return;
    }
    // Hemmed in on its way back, or with no way back at all, the guest stops trying: one who wanders goes to another
    // point, and one who was going home takes up its activities where it stands.
    if (_restart.IsRunning() || !_locomotionModule->IsGoingNowhere()) return;
    _locomotionModule->Stop();
    if (ShouldWanderObservePoints()) {
        GoToNextObservePoint();
    } else {
        _gaveUpWalkHome = true;
        Restart();
    }
}

void ReturnToFirstState::OnDestinationReached() {
    if (ShouldWanderObservePoints()) return GoToNextObservePoint();
    _isDestinationReached = true;
    Restart();
}

void ReturnToFirstState::Restart() { _restart = StateMachine()->StartRoutine(RestartActivitiesRoutine()); }

Routine ReturnToFirstState::RestartActivitiesRoutine() {
    co_await NextFrame();
    StateMachineModule& machine = *StateMachine();
    if (resetIndex) {
        machine.SetActivityStateIndex(0);
        // The first activity, when it is the guest's idling, is held at home: one who never got back there would take
        // it up short of home, where it means nothing (a talk nobody comes to join), and stand there all evening.
        // So is lying down to cry that comes straight after it: short of his corner he would lie across somebody's
        // way, by a door or in the middle of the hall, for the rest of the evening. He goes on with the first
        // activity after those instead.
        const std::vector<Ref<StateBase>>& activities = machine.ActiveStates();
        const bool firstIsAtHome =
            !activities.empty() && machine.IdleState() && activities.front() == machine.IdleState();
        size_t heldAtHome = firstIsAtHome ? 1 : 0;
        while (heldAtHome > 0 && heldAtHome + 1 < activities.size() &&
               activities[heldAtHome]->StateID() == ActorStates::ActorLiesCries) {
            ++heldAtHome;
        }
        if (_gaveUpWalkHome && firstIsAtHome && activities.size() > 1) {
            machine.SetActivityStateIndex(static_cast<int>(heldAtHome) - 1);
            machine.NextActicityState();
        } else {
            machine.CurrentActicityState();
        }
    } else {
        machine.NextActicityState();
    }
}

void ReturnToFirstState::OnPlayerEnterArea() {
    if (_imposterModule) _imposterModule->DeactivateImposter();
}

void ReturnToFirstState::OnPlayerExitArea() {
    if (_imposterModule) _imposterModule->ActivateImposter();
}

void ReturnToFirstState::OnEndState() {
    _locomotionModule->OnDestinationReached.Remove(this, &ReturnToFirstState::OnDestinationReached);
    if (_sensorModule) {
        _sensorModule->OnPlayerEnterArea.Remove(this, &ReturnToFirstState::OnPlayerEnterArea);
        _sensorModule->OnPlayerExitArea.Remove(this, &ReturnToFirstState::OnPlayerExitArea);
    }
    _worldPoints->ReleasePoint(*_actor);
    _restart.Stop();
    _restart = {};
}

}  // namespace fernwick
