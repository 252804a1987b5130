#pragma once

#include "engine/scene/routines/Routine.h"
#include "game/core/Game.h"
#include "game/core/sound/Sound.h"
#include "game/core/update/UpdateHandle.h"
#include "game/spatial/activity/IActivationHandler.h"
#include "game/spatial/queries/AsyncPhysicsQueryHandle.h"

namespace engine {
class ParticleSystem;
class RigidBody;
}  // namespace engine

namespace fernwick {

class Actor;
class AsyncPhysicsQueryFactory;
class DynamicActivationZoneLogic;
class IAudioService;
class Pickup;
class PersistentUpdateService;

/// A rake left teeth down on the floor: a guest who steps on its teeth has the handle swing up into his face.
class Rake final : public Component, public IActivationHandler {
public:
    static void Describe(Schema<Rake>& schema);

    void OnActivateObject() override {}
    void OnDeactivateObject() override {}

    bool IsInHitProcess() const { return _isInHitProcess; }
    /// Lying with its teeth down, and in no hand.
    bool IsArmed() const;

private:
    void Inject(Container& services) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Tick(float delta);
    void TryDetectActorFromReadHandle();
    void SubmitDetectQuery();
    void AffetActor(Actor& actor);
    Routine BusyWindow();
    Routine Swing();
    Routine Blow(Ref<Actor> actor);

    LayerMask _actorsMask;
    Ref<SceneObject> _detectCenter;
    float _detectRadius = 0.1f;  ///< Metres round the teeth.
    float _hitForce = 1;         ///< Newton metre seconds that swing the handle up.
    Ref<engine::ParticleSystem> _hitFx;
    float _actorHitForce = 1;  ///< Newton seconds of the push on the guest's body.
    Asset<Sound> _hitSound;

    Ref<PersistentUpdateService> _persistentUpdateService;
    Ref<DynamicActivationZoneLogic> _dynamicActivationZoneLogic;
    Ref<IAudioService> _audioManager;
    Ref<AsyncPhysicsQueryFactory> _asyncPhysicsQueryFactory;

    UpdateHandle _updateHandle{this};
    bool _isInHitProcess = false;
    Ref<engine::RigidBody> _rigidbody;
    Ref<Pickup> _pickup;
    Vec3 _startFxPos;
    AsyncPhysicsQueryHandle _overlapHandle;
};

}  // namespace fernwick
