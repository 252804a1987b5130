/*
 * Declares the installer that carries references to the scene's shared guest services and binds
 * them into the container.
 */
#pragma once

#include "engine/scene/services/Installer.h"
#include "game/core/Game.h"

namespace fernwick {

// Names alone are enough for the Ref fields below. The full types are included in the .cpp, where
// binding Zones as IZones needs to know how the two are related.
class ActorPooling;
class ActorTaskTargets;
class ActorWorldPoints;
class ActorsLifecycle;
class DistanceCheckSystem;
class EventCollector;
class EyeTargets;
class FoamManager;
class NearestToPlayerActor;
class Obstacles;
class ParticlesPooling;
class PickupPooling;
class TaskEventCollector;
class Zones;

/// Hands the actors the scene's shared services in one place, each one that is given.
class ActorLogicsInstaller final : public Installer {
public:
    static void Describe(Schema<ActorLogicsInstaller>& schema);

private:
    void InstallBindings(Container& services) override;

    // Any of these references may be empty; InstallBindings tests each before binding it.
    Ref<ActorsLifecycle> _actorsLifecycle;
    Ref<ActorPooling> _actorPooling;
    Ref<PickupPooling> _pickupPooling;
    Ref<ParticlesPooling> _particlesPooling;
    Ref<ActorWorldPoints> _actorWorldPoints;
    Ref<Obstacles> _obstacles;
    Ref<EyeTargets> _eyeTargets;
    Ref<EventCollector> _eventCollector;
    Ref<FoamManager> _foamManager;
    Ref<DistanceCheckSystem> _distanceCheckSystem;
    Ref<TaskEventCollector> _taskEventCollector;
    Ref<NearestToPlayerActor> _nearestToPlayerActor;
    Ref<ActorTaskTargets> _actorTaskTargets;
    // Bound apart from the others, since it is registered under two types.
    Ref<Zones> _zones;
};

}  // namespace fernwick
