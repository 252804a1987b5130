#pragma once

#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "game/core/sound/IAudioService.h"
#include "game/core/update/UpdateHandle.h"

namespace fernwick {

class GripBase;
class PersistentUpdateService;
class Pickup;
enum class HandType;

/// A plunger that sticks. Its rubber cup is a body of its own; pressed onto a surface, or at the use button, the cup
/// welds itself to what lies below the plunger, which is then dragged about with it, until it is pulled off, tilted
/// away, or let go.
class PlungerRigidbody final : public Component {
public:
    static void Describe(Schema<PlungerRigidbody>& schema);

    bool IsConnected() const { return _isConnected; }
    const RaycastHit& ConnectHit() const { return _connectHit; }

    /// False when nothing below it is in reach.
    bool Connect();
    void Unconnect();
    void DrivePressDown();
    void DrivePressUp();
    void UpdateConnectJointDrive(bool connected);

private:
    void Inject(Container& services) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnGrabbed(GripBase&, HandType);
    void OnUngrabbed(GripBase&);
    void UpdateStep(float deltaTime);
    std::optional<RaycastHit> NearestSurface() const;
    bool IsOwnCollider(const Collider& collider) const;
    void ReturnCup();

    Ref<RigidBody> _connectRigidbody;  ///< The cup; how far it has slid up the handle is the press.
    Ref<RigidBody> _emptyTargetBody;   ///< What the cup holds on to where the surface has no body of its own.
    Ref<ConfigurableJoint> _connectJoint;
    LayerMask _connectLayer;
    Vec3 _maxPressPosition;      ///< The cup's place, in the plunger's frame, when pressed right in,
    Vec3 _maxUnpressPosition;    ///< and when let go.
    float _connectDistance = 1;  ///< Metres below it that it reaches.
    Asset<Sound> _connectSound;
    Asset<Sound> _disconnectSound;
    Ref<SceneObject> _visualTransform;  ///< The cup's look, which springs back when it comes off.
    Ref<BoxCollider> _connectCollider;  ///< Off while it is stuck.
    float _unconnectDelay = 0.35f;      ///< Seconds after each change in which a press cannot stick it again.
    float _outOfDistance = 0.1f;        ///< Metres that the cup may be pulled from its place before it lets go.

    Ref<IAudioService> _audioManager;
    Ref<PersistentUpdateService> _updates;

    Ref<RigidBody> _rigidbody;
    Ref<Pickup> _pickup;
    Ref<ConfigurableJoint> _plungerJoint;
    std::vector<Ref<Collider>> _colliders;
    UpdateHandle _updateHandle{this};
    RaycastHit _connectHit;
    Pose _cupRestPose;
    float _currentPressValue = 0;
    float _currentUnconnectDelay = 0;
    bool _isConnected = false;
    bool _isGrabbed = false;
    bool _updateCreated = false;
};

}  // namespace fernwick
