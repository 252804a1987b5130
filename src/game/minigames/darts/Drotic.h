#pragma once

#include "engine/scene/Layers.h"
#include "game/core/Game.h"
#include "game/core/sound/Sound.h"
#include "game/core/update/UpdateHandle.h"
#include "game/props/breakables/IConnectable.h"
#include "game/spatial/activity/IActivationHandler.h"

namespace engine {
class Collider;
class ParticleSystem;
class RigidBody;
class FixedJoint;
}  // namespace engine

namespace fernwick {

class GripBase;
class IAudioService;
class ObjectActivityController;
class PersistentUpdateService;
class Pickup;
enum class HandType;

/// A dart. Let go, it turns nose first along its flight and watches the short line of its tip every physics step;
/// where that line meets a surface it sticks by a joint, and a board under that surface scores it. Let go fast it
/// flies in turbo and, where it sticks, knocks whatever lies about the tip.
class Drotic final : public Component, public IConnectable, public IActivationHandler {
public:
    static void Describe(Schema<Drotic>& schema);

    Ref<engine::RigidBody> RigidBody() const { return _rigidbody; }
    Ref<ObjectActivityController> ActivityController() const { return _objectActivityController; }
    const std::string& DefaultTag() const { return _defaultTag; }
    Ref<Pickup> GetPickup() const { return _pickup; }
    bool CanThrow() const { return _isInHand; }
    bool IsConnected() const { return _isConnected; }
    /// The point that a board scores.
    Vec3 HitCenter() const;
    /// The same, in the dart's own space.
    Vec3 LocalHitCenter() const { return _localHitCenter; }

    /// A guest's hand is no grip, so the guests' states call these themselves.
    void OnTakeInHand(HandType hand);
    void OnDropFromHand(bool fromRegrab);
    /// A thrower's own body, which the tip passes through.
    void SetIgnoreConnectRoot(Ref<SceneObject> root) { _ignoreConnectRoot = std::move(root); }

    void Unconnect() override;
    void OnActivateObject() override;
    void OnDeactivateObject() override;

private:
    void Inject(Container& services) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void HandleGrab(HandType hand);
    void HandleUngrab(bool fromRegrab) { OnDropFromHand(fromRegrab); }
    void UpdateStep(float deltaTime);
    void PhysicsStep(float deltaTime);
    void LateStep(float deltaTime);
    void Connect(Collider& collider, Vec3 point, Vec3 normal);
    void SinkPointAt(Vec3 point);
    Pose BodyPose() const;
    void TurboPush();
    void LeaveTurbo();
    Routine ReleaseFixUp();

    Ref<GripBase> _grip;  ///< The pickup's main grip, if left out.
    Ref<SceneObject> hitStartFrom;
    Ref<SceneObject> hitEndTo;  ///< Also where the joint holds it.
    LayerMask hitMask;
    Ref<Collider> hitCollider;  ///< On while in a hand; optional.
    Ref<SceneObject> _joint;    ///< An object of its own with a kinematic body and the joint.
    Ref<SceneObject> hitCenter;
    float rotateToDirForce = 5;          ///< How fast it turns nose first, a share of the way a second.
    Vec2 rotateDirForceLimits;           ///< Metres a second over which that turning grows from nothing to full.
    float rotateToDirThreshold = 1;      ///< Metres a second below which it does not turn.
    float turboFxActivateThreshold = 1;  ///< Metres a second at release from which it flies in turbo.
    float turboBodiesForce = 5;          ///< Newtons of the push about a turbo dart's tip.
    Ref<ParticleSystem> hitFx;
    Ref<ParticleSystem> turboFx;
    Ref<ParticleSystem> turboHitFx;
    LayerMask connectedExludeLayers;  ///< Passed through while it is stuck.
    Asset<Sound> fireHitSound;
    Asset<Sound> defaultHitSound;

    Ref<IAudioService> _audioManager;
    Ref<PersistentUpdateService> _persistentUpdateService;

    bool _isTurboState = false;
    Ref<engine::RigidBody> _rigidbody;
    bool _isInHand = false;
    bool isHitted = false;
    Vec3 _savedPos;
    Vec3 _deltaPos;
    bool _isFlying = false;
    std::vector<Ref<Collider>> _colliders;
    Ref<Collider> _lastHittedCollider;
    bool _isConnected = false;
    Ref<IAffectConnectable> _affectedConnectable;
    Ref<FixedJoint> _fixedJoint;
    Ref<engine::RigidBody> _jointBody;
    Ref<ObjectActivityController> _objectActivityController;
    std::string _defaultTag;
    Ref<Pickup> _pickup;
    UpdateHandle _updateHandle{this};
    UpdateHandle _physicsHandle{this};
    UpdateHandle _lateHandle{this};
    bool _areUpdatesRegistered = false;
    Ref<SceneObject> _ignoreConnectRoot;
    Vec3 _localHitStart;  ///< The ends of the point's line and the scored point, in the dart's own space.
    Vec3 _localHitEnd;
    Vec3 _localHitCenter;
    RoutineHandle _fixUp;
};

}  // namespace fernwick
