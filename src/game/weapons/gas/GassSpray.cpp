/*
 * Makes actors in a check area choke while the button is held, and pushes the hand back. Enter and
 * leave events keep _actorsInArea up to date whether or not the can sprays; FixedUpdateStep goes
 * through that list and changes states. The step is registered only when the button is down and
 * the object is both awake and enabled, so press, release, activation and disabling each go
 * through SetStepRegistered.
 */
#include "game/weapons/gas/GassSpray.h"

#include "game/actors/framework/Actor.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/core/update/PersistentUpdateService.h"
#include "game/grab/helpers/PickupTriggerHandImpulse.h"
#include "game/spatial/distance/DistanceCheckAgent.h"
#include "game/spatial/distance/DistanceCheckArea.h"
#include "game/spatial/distance/DistanceCheckSystem.h"

namespace fernwick {

void GassSpray::Describe(Schema<GassSpray>& schema) {
    schema.Required("actorsCheckArea", &GassSpray::actorsCheckArea)
        .Field("actorAgentType", &GassSpray::actorAgentType)
        .Required("firePoint", &GassSpray::_firePoint);
}

void GassSpray::Inject(Container& services) { services.Fill(_distanceCheckSystem, _persistentUpdateService); }

void GassSpray::Awake() { _pickupTriggerHandImpulse = GetComponent<PickupTriggerHandImpulse>(); }

void GassSpray::Start() { OnActivateObject(); }

void GassSpray::OnPressed() {
    _active = true;
    // A press while the object is asleep is only remembered in _active; OnActivateObject then
    // registers the step.
    SetStepRegistered(_isAwake && IsActiveAndEnabled());
}

void GassSpray::OnUnpressed() {
    _active = false;
    SetStepRegistered(false);
}

void GassSpray::OnActivateObject() {
    _isAwake = true;
    SetStepRegistered(_active && IsActiveAndEnabled());
}

void GassSpray::OnDeactivateObject() {
    // _active is left as it is, so a can whose button is still down sprays again once it is
    // activated.
    _isAwake = false;
    SetStepRegistered(false);
}

// Its step runs only while it sprays: a can lying about costs the frame nothing.
void GassSpray::SetStepRegistered(bool registered) {
    // Repeated requests stop here, so callers need not know whether the step is already
    // registered.
    if (!_persistentUpdateService || std::exchange(_isUpdateRegistered, registered) == registered) return;
    if (registered)
        _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Fixed, {this, &GassSpray::FixedUpdateStep},
                                                 _fixedUpdateHandle, false);
    else
        _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Fixed, _fixedUpdateHandle);
}

void GassSpray::OnEnable() {
    const int area = actorsCheckArea->InstanceId();
    _distanceCheckSystem->RegisterEventOnInAreaId(actorAgentType, area, {this, &GassSpray::OnAgentEnterCheckArea});
    _distanceCheckSystem->RegisterEventOnLeaveAreaId(actorAgentType, area, {this, &GassSpray::OnAgentLeaveCheckArea});
}

void GassSpray::OnDisable() {
    SetStepRegistered(false);
    if (!_distanceCheckSystem) return;
    const int area = actorsCheckArea->InstanceId();
    _distanceCheckSystem->RemoveEventOnInAreaId(actorAgentType, area, {this, &GassSpray::OnAgentEnterCheckArea});
    _distanceCheckSystem->RemoveEventOnLeaveAreaId(actorAgentType, area, {this, &GassSpray::OnAgentLeaveCheckArea});
}

void GassSpray::OnAgentEnterCheckArea(DistanceCheckAgent& agent, DistanceCheckArea&) {
    const Ref<DistanceCheckAgent> entered = agent;
    // A second enter event for the same agent must not add an entry, as a fresh one would be
    // unmarked and the actor gassed twice in one stay.
    if (std::ranges::any_of(_actorsInArea, [&](const ActorAgentInArea& entry) { return entry.agent == entered; }))
        return;
    const Ref<Actor> actor = agent.GetComponentInParent<Actor>();
    const Ref<StateMachineModule> machine = actor ? actor->GetModule<StateMachineModule>() : nullptr;
    if (!machine) return;
    _actorsInArea.push_back({.agent = entered, .actor = actor, .stateMachineModule = machine});
}

void GassSpray::OnAgentLeaveCheckArea(DistanceCheckAgent& agent, DistanceCheckArea&) {
    const Ref<DistanceCheckAgent> left = agent;
    const auto entry =
        std::ranges::find_if(_actorsInArea, [&](const ActorAgentInArea& inArea) { return inArea.agent == left; });
    // The mark goes with the entry, which is what lets an actor be gassed again after it steps out
    // and back in.
    if (entry != _actorsInArea.end()) _actorsInArea.erase(entry);
}

void GassSpray::FixedUpdateStep(float) {
    if (!_active) return;
    for (ActorAgentInArea& entry : _actorsInArea) {
        // The mark is set only after a change made here. An actor already choking when it comes in
        // stays unmarked, so it is gassed once that reaction ends, if it is still in the area and
        // the spray still on.
        if (entry.isInGyphnoProcess || !entry.stateMachineModule) continue;
        // One that chokes already is tried again on the next step.
        if (entry.stateMachineModule->IsState(ActorStates::GassReaction)) continue;
        entry.stateMachineModule->ChangeState(ActorStates::GassReaction);
        entry.isInGyphnoProcess = true;
    }
    // The push comes on every step of the spray, even with nobody in the area.
    if (_pickupTriggerHandImpulse) _pickupTriggerHandImpulse->HandImpulse(-_firePoint->Forward());
}

}  // namespace fernwick
