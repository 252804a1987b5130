#pragma once

#include "engine/physics/Query.h"
#include "engine/scene/tweens/Tween.h"
#include "game/core/update/UpdateHandle.h"
#include "game/player/damage/IGun.h"

namespace engine {
class Collider;
class RigidBody;
}  // namespace engine

namespace fernwick {

class ObjectPooler;
class ParticlesPool;
class PersistentUpdateService;
class Pickup;

/// A nail in flight from the nail gun: it turns its point the way it goes, and the moment the line from its tail to
/// beyond its tip meets something it sticks there. A guest it meets goes down, with the nail in the bone it struck.
class NailBullet final : public Component, public IGun {
public:
    static void Describe(Schema<NailBullet>& schema);

    /// Where it sticks in a guest: the bone, or the body's root to slide to the middle of.
    struct ActorAttachResult {
        bool IsActor = false;
        Ref<SceneObject> AttachParent;
        bool AnimateToBodyCenter = false;
    };

    SceneObject& GunObject() const override { return Owner(); }
    GunType GetGunType() const override { return GunType::NailGunBullet; }
    float Damage() const override { return _damage; }

    /// Sets it loose for a new flight.
    void Launch();
    /// Lets a stuck nail go as a free body.
    void Unconnect();

    Ref<engine::RigidBody> Rigidbody() const { return _rigidbody; }
    LayerMask HitMask() const { return _hitMask; }
    bool IsConnected() const { return _isConnected; }

private:
    void Inject(Container& services) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void Track(float deltaTime);
    void Probe(float deltaTime);
    ActorAttachResult CheckActor(const RaycastHit& hit) const;
    void Stick(const RaycastHit& hit, const ActorAttachResult& result);

    Ref<ObjectPooler> _objectPooler;
    Ref<PersistentUpdateService> _persistentUpdateService;
    Ref<SceneObject> _hitStartFrom;
    Ref<SceneObject> _hitEndTo;
    LayerMask _hitMask;
    LayerMask _connectedExludeLayers;
    Ref<engine::Collider> _hitCollider;
    Vec2 _rotateDirForceLimits;       ///< Metres a second at which the turn begins and is full.
    float _rotateToDirThreshold = 1;  ///< Metres a second below which it does not turn.
    float _rotateToDirForce = 5;
    Ref<SceneObject> _fxPoint;
    float _actorHitForce = 5;
    float _pickupHitForce = 5;
    float _attachToBodyDuration = 0.3f;  ///< Seconds of sliding to the middle of a body.
    float _damage = 0;

    Ref<engine::RigidBody> _rigidbody;
    Ref<Pickup> _pickup;
    bool _isHitted =
        true;  ///< Until its first launch: one fresh from the pool has struck nothing, but sticks to nothing.
    bool _isConnected = false;
    bool _isFlying = false;
    Vec3 _savedPos;
    Vec3 _deltaPos;
    Ref<ParticlesPool> _shootFxPool;
    float _deltaFollowStrength = 0;
    UpdateHandle _updateHandle{this};
    UpdateHandle _fixedUpdateHandle{this};
    Tween _attachTween;
};

}  // namespace fernwick
