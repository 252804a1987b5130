#pragma once

#include "game/actors/framework/ActorModule.h"
#include "game/core/update/PersistentUpdateService.h"

namespace engine {
class Renderer;
}

namespace fernwick {

class Actor;
class SplineModule;

/// Walks a pedestrian along the path that the traffic gave it: once its spline module has been placed, it sets the
/// point going and carries the actor's body to wherever the point has got to, every frame.
class PedestrianWalkModule final : public ActorModule {
public:
    static void Describe(Schema<PedestrianWalkModule>& schema) { schema.NoSettings(); }

    void InitializeModule() override {}

private:
    void Inject(Container& services) override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Tick(float deltaTime);

    Ref<Actor> _actor;
    Ref<SplineModule> _splineModule;
    Ref<PersistentUpdateService> _persistentUpdateService;
    Ref<Renderer> _body;  ///< One of the body's meshes, through which the rooms' drawing says whether it is seen.
    UpdateHandle _handle{this};
    bool _walking = false;
};

}  // namespace fernwick
