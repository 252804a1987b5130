#pragma once

#include "engine/render/material/PropertyId.h"
#include "engine/scene/tweens/Tween.h"
#include "game/core/Game.h"
#include "game/core/sound/Sound.h"
#include "game/core/update/UpdateHandle.h"
#include "game/player/damage/IGun.h"
#include "game/spatial/activity/IActivationHandler.h"

namespace engine {
class Collider;
class Material;
class MeshRenderer;
class RigidBody;
class TrailRenderer;
}  // namespace engine

namespace fernwick {

class IAudioService;
class ObjectPooler;
class ParticlesPool;
class PersistentUpdateService;
class Pickup;

/// An arrow from the pool. Shot, it flies nose first until its tip meets something: it hits what it meets, knocks a
/// guest out and sticks in its body, or sticks in a wall; in a loose prop it only knocks. It can be picked up again.
class BowArrow final : public Component, public IGun, public IActivationHandler {
public:
    static void Describe(Schema<BowArrow>& schema);

    /// Its mesh's fade-in after a reset.
    static const PropertyId DissolveProperty;

    Event<BowArrow&> OnFlightStart;

    SceneObject& GunObject() const override { return Owner(); }
    GunType GetGunType() const override { return GunType::BowArrow; }
    float Damage() const override { return _damage; }

    Pickup& GetPickup() const { return *_pickup; }
    bool IsConnected() const { return _isConnected; }
    bool IsTrailShown() const;
    bool IsTurboShown() const;

    /// Off along `direction`, as hard as the draw of 0 to 1 says.
    void Shoot(Vec3 direction, float chargeAmount);
    /// Whole and loose again, fading in, as the bow takes it from the pool.
    void Repair();
    void Unconnect();
    void ApplyEffectsForCharge(float chargeAmount);
    void DisableEffect();
    void CreateTurboHitFx(Vec3 position);
    /// Held still on the bow, meeting nothing, or let go to fall.
    void SetOnBow(bool onBow);
    void OnActivateObject() override;
    void OnDeactivateObject() override;

private:
    void Inject(Container& services) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override { OnDeactivateObject(); }
    void OnDestroy() override { _fadeIn.Kill(); }
    void UpdateStep(float deltaTime);
    void PhysicsStep(float deltaTime);
    void LateStep(float deltaTime);
    void Connect(SceneObject& anchor);
    void SetHitColliders(bool enabled) const;

    float _shotForce = 5;  ///< Newton seconds at a full draw.
    LayerMask hitMask;
    LayerMask connectedExludeLayers;
    Vec2 rotateDirForceLimits;  ///< Metres a second over which it turns nose first, from not at all to fully.
    float rotateToDirThreshold = 1;
    float rotateToDirForce = 5;
    Ref<SceneObject> hitStartFrom;
    Ref<SceneObject> hitEndTo;
    Ref<SceneObject> fxPoint;
    std::vector<Ref<Collider>> hitColliders;
    float actorHitForce = 10;
    float pickupHitForce = 5;
    Ref<TrailRenderer> trail;
    Ref<SceneObject> turboFxObject;
    Ref<MeshRenderer> _meshRenderer;
    Asset<Material> _dissolveMaterialRef;
    float _damage = 0;
    Asset<Sound> _hitSound;

    Ref<ObjectPooler> _objectPooler;
    Ref<IAudioService> _audioManager;
    Ref<PersistentUpdateService> _persistentUpdateService;

    Ref<RigidBody> _rigidbody;
    Ref<Pickup> _pickup;
    bool _isHitted = false;
    bool _isFlying = false;
    bool _isConnected = false;
    bool _isTurboBoosted = false;
    float _deltaFollowStrength = 0;
    Vec3 _deltaPos;
    Vec3 _savedPos;
    Vec3 _localHitStart;  ///< Of the head's line, in the arrow's own space.
    Vec3 _localHitEnd;
    Vec3 _lastHitEnd;
    bool _hasLastHitEnd = false;
    Ref<ParticlesPool> _shootFxPool;
    Ref<ParticlesPool> _turboHitFxPool;
    UpdateHandle _updateHandle{this};
    UpdateHandle _physicsHandle{this};
    UpdateHandle _lateHandle{this};
    Asset<Material> _defaultMaterial;
    Tween _fadeIn;
    bool _areUpdatesRegistered = false;
};

}  // namespace fernwick
