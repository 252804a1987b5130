/*
 * Turns agents of one type entering or leaving one area into a module switch on the actor behind
 * each agent. Awake registers two callbacks with the distance check system and OnDestroy removes
 * them with the same type, area id and method. Both callbacks resolve the actor and call the
 * virtual SetModulesEnabled, in which each subclass looks up the module it drives.
 */
#include "game/actors/zones/ActorModulesZone.h"

#include "game/actors/culling/ImposterModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/framework/ActorResolver.h"
#include "game/actors/sensors/SensorModuleBase.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/actors/zones/ActivationZoneModule.h"
#include "game/spatial/distance/DistanceCheckSystem.h"

namespace fernwick {
namespace {

using Self = ActorModulesZone;

/// An actor without the module that a zone drives is simply left alone.
template <class T>
Ref<T> ModuleOf(const Actor& actor) {
    return actor.Owner().Services().TryResolve<T>();
}

}  // namespace

void ActorModulesZone::Describe(Schema<ActorModulesZone>& schema) {
    schema.Required("activationArea", &Self::_activationArea).Required("targetAgentType", &Self::_targetAgentType);
}

void ActorModulesZone::Inject(Container& services) { services.Fill(_distanceCheckSystem); }

void ActorModulesZone::Awake() {
    // Kept as a number so that OnDestroy can unregister without reaching into the area, which may
    // be gone by then.
    _areaInstanceId = _activationArea->InstanceId();
    _distanceCheckSystem->RegisterEventOnInAreaId(_targetAgentType, _areaInstanceId, {this, &Self::OnAgentInArea});
    _distanceCheckSystem->RegisterEventOnLeaveAreaId(_targetAgentType, _areaInstanceId,
                                                     {this, &Self::OnAgentLeaveArea});
}

void ActorModulesZone::OnDestroy() {
    if (!_distanceCheckSystem) return;
    _distanceCheckSystem->RemoveEventOnInAreaId(_targetAgentType, _areaInstanceId, {this, &Self::OnAgentInArea});
    _distanceCheckSystem->RemoveEventOnLeaveAreaId(_targetAgentType, _areaInstanceId, {this, &Self::OnAgentLeaveArea});
}

void ActorModulesZone::OnAgentInArea(DistanceCheckAgent& agent, DistanceCheckArea&) {
    Ref<Actor> actor;
    // An agent whose owner does not resolve to an actor is ignored.
    if (ActorResolver::TryResolveActor(agent.Owner(), actor)) SetModulesEnabled(*actor, true);
}

void ActorModulesZone::OnAgentLeaveArea(DistanceCheckAgent& agent, DistanceCheckArea&) {
    Ref<Actor> actor;
    if (ActorResolver::TryResolveActor(agent.Owner(), actor)) SetModulesEnabled(*actor, false);
}

void ImposterModulesZone::SetModulesEnabled(Actor& actor, bool isEnabled) {
    const auto imposter = ModuleOf<ImposterModule>(actor);
    // The floor test holds in both directions, so an actor that crosses the border while lying
    // there keeps its present look until a later crossing.
    if (!imposter || imposter->LiesOnTheFloor()) return;
    // The sense is reversed here: enabled means the full body, so entering turns the imposter off.
    if (isEnabled) {
        imposter->DeactivateImposter();
    } else {
        imposter->ActivateImposter();
    }
}

void SensorModulesZone::SetModulesEnabled(Actor& actor, bool isEnabled) {
    if (const auto sensor = ModuleOf<SensorModuleBase>(actor)) sensor->SetModuleState(isEnabled);
}

void ActivationModulesZone::SetModulesEnabled(Actor& actor, bool isEnabled) {
    if (const auto module = ModuleOf<ActivationZoneModule>(actor)) module->SetModulesEnabled(isEnabled);
}

}  // namespace fernwick
