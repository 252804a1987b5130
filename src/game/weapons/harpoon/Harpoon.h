#pragma once

#include "engine/physics/Query.h"
#include "engine/scene/tweens/Tween.h"
#include "game/core/Game.h"
#include "game/core/sound/Sound.h"
#include "game/player/damage/IGun.h"
#include "game/player/damage/IShootable.h"

namespace engine {
class ArticulationBody;
class LineRenderer;
class ParticleSystem;
class PhysicsBody;
class RigidBody;
}  // namespace engine

namespace fernwick {

class ActorMoveable;
class ActorRagdollKinematicModule;
class DynamicActivationZoneLogic;
class HarpoonArrowPreview;
class IAudioService;
class Pickup;
class PickupTriggerHandImpulse;
class PlayerCamera;
class RagdollModule;
class SocketBase;

/// A harpoon: a shot sends its roped arrow along a falling path; it sticks in what it meets, and from then on the
/// rope pulls that toward the harpoon and the harpoon toward it, and a swing of the held harpoon drags it along. A
/// guest it sticks in is knocked out and stays down while the rope holds. The next shot reels the arrow back in.
class Harpoon final : public Component, public IGun, public IShootable {
public:
    static void Describe(Schema<Harpoon>& schema);

    SceneObject& GunObject() const override { return Owner(); }
    GunType GetGunType() const override { return GunType::Harpoon; }
    float Damage() const override { return _damage; }

    void Shoot() override;
    /// A socketed item that the arrow pulled out is back at its place: the arrow lets go of it.
    void RespawnAnimationEnd(Pickup& pickup);

    HarpoonArrowPreview& Arrow() const { return *_arrowPreview; }

private:
    void Inject(Container& services) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void FixedUpdate() override;

    bool IsHeld() const;
    void ShootArrow();
    void OnArrowHit();
    void AttachToRigidBody(RigidBody& body, const RaycastHit& hit);
    void AttachToArticulation(const RaycastHit& hit);
    void AffectReceivers(const SceneObject& object, const RaycastHit& hit);
    void ListenForRespawn(SceneObject& hitObject);
    void KnockOut(ActorMoveable& moveable, RigidBody*& body, const RaycastHit& hit);
    void KickBack();
    void Retract();
    void ResetArrow();
    void ResetLine();
    void OnArrowDisabled();
    void UpdateRope();

    Ref<Pickup> _pickup;
    Ref<RigidBody> _rigidbody;
    Ref<SceneObject> _transform;
    Ref<SceneObject> _shotOrigin;
    Ref<ParticleSystem> plugFx;
    Ref<SceneObject> moveablePoint;
    Ref<SceneObject> hitMoveablePose;
    Asset<Sound> _shotSound;
    Asset<Sound> _hitSound;
    Ref<HarpoonArrowPreview> _arrowPreview;
    std::vector<Ref<SceneObject>> _ropeConnectionPoints;
    Ref<LineRenderer> _lineRenderer;
    float _pullForce = 10;      ///< Metres a second squared at full stretch.
    float _pullSideForce = 10;  ///< How much of the held harpoon's swing reaches what it holds.
    float _pullDistance = 1;    ///< Metres of rope out at which the pull is full.
    Ref<SceneObject> _arrowOrigin;
    float _hitImpulseMultiplier = 10;
    Ref<SocketBase> _socket;
    float _launchSpeed = 10;
    float _maxTime = 1;  ///< Seconds of flight at the most.
    LayerMask _hitMask;
    LayerMask _optimizedActorMask;
    float _damage = 0;

    Ref<DynamicActivationZoneLogic> _dynamicActivationZone;
    Ref<IAudioService> _audioManager;
    Ref<PlayerCamera> _playerCamera;

    std::vector<Vec3> _ropePoints;
    Ref<ActorMoveable> _lastActor;
    Ref<RagdollModule> _lastRagdollModule;
    Ref<ActorRagdollKinematicModule> _lastFreezer;
    Ref<Pickup> _respawnListened;
    Vec3 startMoveablePosition;
    Ref<PickupTriggerHandImpulse> _pickupTriggerHandImpulse;
    Tween hipTargetTweener;
    Tween _kickTweener;
    RoutineHandle _retractLater;
    /// Where the muzzle was at the last physics step: a held harpoon is moved by the hand, and its swing is
    /// measured here rather than asked of its body.
    std::optional<Vec3> _lastShotOrigin;
    Vec3 _shotOriginVelocity;
};

}  // namespace fernwick
