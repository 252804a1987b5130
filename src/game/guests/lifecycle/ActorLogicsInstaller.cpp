/*
 * Puts the scene's shared services into the container from which the actors' states and modules
 * draw them. The schema fills the references, then InstallBindings binds each one that is set and
 * passes over the empty ones. What is left empty here is therefore simply unknown to the
 * container, which matters to those who ask for it.
 */
#include "game/guests/lifecycle/ActorLogicsInstaller.h"

#include "game/actors/eyetargets/EyeTargets.h"
#include "game/actors/locomotion/Obstacles.h"
#include "game/actors/references/ActorTaskTargets.h"
#include "game/actors/registry/ActorPooling.h"
#include "game/actors/registry/NearestToPlayerActor.h"
#include "game/grab/pool/PickupPooling.h"
#include "game/guests/events/EventCollector.h"
#include "game/guests/lifecycle/ActorsLifecycle.h"
#include "game/guests/lifecycle/TaskEventCollector.h"
#include "game/guests/points/ActorWorldPoints.h"
#include "game/guests/zones/Zones.h"
#include "game/painting/foam/FoamManager.h"
#include "game/pooling/particles/ParticlesPooling.h"
#include "game/spatial/distance/DistanceCheckSystem.h"

namespace fernwick {

// A further service needs three entries that must agree: the field in the header, its name here,
// and its bind call in InstallBindings.
void ActorLogicsInstaller::Describe(Schema<ActorLogicsInstaller>& schema) {
    schema.Field("actorsLifecycle", &ActorLogicsInstaller::_actorsLifecycle)
        .Field("actorPooling", &ActorLogicsInstaller::_actorPooling)
        .Field("pickupPooling", &ActorLogicsInstaller::_pickupPooling)
        .Field("particlesPooling", &ActorLogicsInstaller::_particlesPooling)
        .Field("actorWorldPoints", &ActorLogicsInstaller::_actorWorldPoints)
        .Field("obstacles", &ActorLogicsInstaller::_obstacles)
        .Field("eyeTargets", &ActorLogicsInstaller::_eyeTargets)
        .Field("eventCollector", &ActorLogicsInstaller::_eventCollector)
        .Field("foamManager", &ActorLogicsInstaller::_foamManager)
        .Field("distanceCheckSystem", &ActorLogicsInstaller::_distanceCheckSystem)
        .Field("taskEventCollector", &ActorLogicsInstaller::_taskEventCollector)
        .Field("nearestToPlayerActor", &ActorLogicsInstaller::_nearestToPlayerActor)
        .Field("actorTaskTargets", &ActorLogicsInstaller::_actorTaskTargets)
        .Field("zones", &ActorLogicsInstaller::_zones);
}

void ActorLogicsInstaller::InstallBindings(Container& services) {
    // The lambda is generic so that Bind receives each reference with its own type, by which it is
    // later asked for. An empty reference is left unbound instead of being bound as null.
    // ActorWorldPoints, for one, is taken by ActorHandsWashingState through Fill and used without
    // a check, so a scene with such guests has to supply it.
    const auto bind = [&services](const auto& instance) {
        if (instance) services.Bind(instance);
    };
    bind(_actorsLifecycle);
    bind(_actorPooling);
    bind(_pickupPooling);
    bind(_particlesPooling);
    bind(_actorWorldPoints);
    bind(_obstacles);
    bind(_eyeTargets);
    bind(_eventCollector);
    bind(_foamManager);
    bind(_distanceCheckSystem);
    bind(_taskEventCollector);
    bind(_nearestToPlayerActor);
    bind(_actorTaskTargets);
    // The actors' modules lie below the guests and know the zones only as their own interface.
    if (_zones) services.Bind(_zones).As<Zones>().As<IZones>();
}

}  // namespace fernwick
