#pragma once

#include "engine/render/material/Material.h"
#include "game/actors/body/fx/BodyFxPoint.h"
#include "game/actors/framework/ActorModule.h"
#include "game/actors/framework/IShockable.h"

namespace engine {
class ParticleSystem;
class Renderer;
class SkinnedMeshRenderer;
}  // namespace engine

namespace fernwick {

class Actor;
class ActorSkinModule;
class ObjectPooler;
class ParticlesPool;
class RagdollModule;
class StateMachineModule;

/// Where sparks crawl over a shocked body, and how big they are there.
/// Where sparks crawl over a shocked body.
using ShockablePoint = BodyFxPoint;

/// Electrocutes a guest that the shocker touches: its body goes black with the skeleton showing through, sparks
/// crawl over it, and it drops and shakes for a second; every touch meanwhile makes the second start again.
class ShockerModule final : public ActorModule, public IShockable {
public:
    static void Describe(Schema<ShockerModule>& schema);

    void Bind(Container& services) override;
    void InitializeModule() override;

    void Shock() override;
    void ChangeElectroState(bool isElectroActive);
    void ActivateFX();
    void StopFx();

    bool IsShocking() const { return _isShocking; }
    Ref<SkinnedMeshRenderer> SkeletBodySkinnedRenderer() const { return _skeletBodySkinnedRenderer; }
    Asset<Material> BlackMaterial() const { return _blackMaterial; }

private:
    void Inject(Container& services) override;
    void OnDestroy() override;
    void OnSkinSetuped();
    Routine ShockRoutine();

    std::vector<Ref<Renderer>> _defaultRenderers;
    std::vector<ShockablePoint> _shockablePoints;
    Asset<Material> _notChangeTransparetModeMat;
    Asset<Material> _blackMaterial;
    std::vector<Ref<SceneObject>> _hideOnElectroObjects;
    Ref<SkinnedMeshRenderer> _skeletBodySkinnedRenderer;
    float _shockDuration = 1;  ///< Seconds of one shock.

    Ref<Actor> _actor;
    Ref<ObjectPooler> _objectPooler;
    Ref<ActorSkinModule> _actorSkinModule;
    Ref<StateMachineModule> _stateMachineModule;
    Ref<RagdollModule> _ragdollModule;

    BodyLook _look;
    Ref<ParticlesPool> _electroOnBodyFxPool;
    std::vector<Ref<ParticleSystem>> _usedParticles;
    bool _isShocking = false;
    RoutineHandle _shockRoutine;
    float _currentShockDuration = 0;
};

}  // namespace fernwick
