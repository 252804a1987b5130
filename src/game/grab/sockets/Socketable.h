#pragma once

#include "engine/scene/Tweens.h"
#include "game/grab/pickups/Pickup.h"
#include "game/grab/sockets/SocketCategory.h"

namespace fernwick {

class HandsGrabber;
class SocketBase;

/// Lets a pickup sit in a socket.
class Socketable final : public Component {
public:
    static void Describe(Schema<Socketable>& schema);

    Event<SocketBase&> OnAttach;
    Event<SocketBase&> OnUnattach;

    Ref<Pickup> GetPickup() const { return _pickup; }
    SocketCategory Category() const { return _category; }
    bool IsAttached() const { return _isAttached; }
    /// Stays set after it is taken out.
    Ref<SocketBase> LastSocket() const;
    bool IsHovered() const { return _isHovered; }
    void SetIsHovered(bool hovered) { _isHovered = hovered; }
    /// Cleared, the player cannot place it.
    bool IsAttachable() const { return _isAttachable; }
    void SetIsAttachable(bool attachable) { _isAttachable = attachable; }

    /// The point of the item that meets the socket's attach point.
    SceneObject& SocketAttachPoint() const { return _socketAttachPoint ? *_socketAttachPoint : Owner(); }
    Vec3 SideOffset() const { return _sideOffset; }
    void SetSideOffset(Vec3 offset) { _sideOffset = offset; }
    bool ClosestPointAsAttachPoint() const { return _closestPointAsAttachPoint; }
    /// Moves `AttachPointNearest` to the point of its solid colliders that is nearest the given one.
    void CalculateNearestPoint(const SceneObject& attachPoint);
    Ref<SceneObject> AttachPointNearest() const { return _attachPointNearest; }

    bool NeedForceToUnattach() const { return _needForceToUnattach; }
    float BreakForce() const { return _breakForce; }
    bool AttachOnlyFromGrab() const { return _attachOnlyFromGrab; }
    bool KinematicOnAttach() const { return _kinematicOnAttach; }
    /// The delay after a let-go while that let-go is fresh, and 0 once it has passed.
    float CurrentAfterUngrabTime() const;

    const std::vector<Ref<Collider>>& Colliders() const { return _colliders; }
    bool IsTrigger() const { return _isTrigger; }
    /// Its bodies keep their centre of mass and their inertia meanwhile.
    void MakeCollidersTrigger();
    void UnmakeCollidersTrigger();
    bool IsLayerChanged() const { return _isLayerChanged; }
    void ChangeLayerTo(int layer);
    void ChangeLayerToDefault();

    /// The pickup's own, which is kept here while a socket stands in for it.
    Ref<SceneObject> SpawnPoint() const { return _spawnPoint; }
    void CacheSpawnPoint() { _spawnPoint = _pickup->SpawnPoint(); }
    void ResetVelocities();
    /// Switches its collisions and its renderers.
    void SetActivity(bool isActive);
    /// Scales the scaling root about the grip.
    void SmoothScale(float scale);

    /// For the sockets. A negative scale stands for the item's own.
    void Attach(SocketBase& socket, float scale);
    void Unattach(SocketBase& socket);

private:
    struct ColliderParams {
        Ref<Collider> collider;
        bool wasTrigger = false;
        int defaultLayer = 0;
    };
    struct RigidbodyParams {
        Ref<RigidBody> body;
        Vec3 COM;
        Vec3 Tensor;  ///< Of inertia, about the axes of `tensorRotation`.
        Quat tensorRotation;
        bool isAutomaticCOM = true;
        bool isAutomaticTensor = true;
    };

    void Inject(Container& services) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override { _pickup->OnUngrabbed.Add(this, &Socketable::OnUngrab); }
    void OnDisable() override { _pickup->OnUngrabbed.Remove(this, &Socketable::OnUngrab); }
    void OnUngrab() { _lastUngrabTime = Time::Now(); }
    void ApplyScale(float scale);

    SocketCategory _category = SocketCategory::Head;
    Ref<SceneObject> _socketAttachPoint;      ///< Its own origin, unless given.
    bool _closestPointAsAttachPoint = false;  ///< Where the socket allows, its nearest point serves instead.
    Vec3 _sideOffset;                         ///< Metres that this point moves in a right-hand socket.
    bool _needForceToUnattach = false;        ///< A joint socket does not give it up to a grab.
    float _breakForce = Infinity;             ///< Newtons that tear it out of a joint socket.
    bool _attachOnlyFromGrab = false;         ///< Unless forced, a joint socket takes it only fresh from the hand.
    bool _changeParentWhenAttach = true;      ///< It hangs below the socket's `SocketableParent`, if there is one.
    bool _kinematicOnAttach = false;
    Ref<SceneObject> _scalingRoot;          ///< Without one it never changes size.
    float _ungrabScale = 1;                 ///< Of that root, outside sockets.
    Ref<Pickup> _pickup;                    ///< That of its own object, unless given.
    std::vector<Ref<Collider>> _colliders;  ///< All at and below it, unless given.

    Ref<HandsGrabber> _handsGrabber;

    std::vector<ColliderParams> _colliderParams;
    std::vector<RigidbodyParams> _rigidbodyParams;
    std::vector<Ref<Renderer>> _renderers;
    Ref<SocketBase> _lastSocket;
    Ref<SceneObject> _spawnPoint;
    Ref<SceneObject> _attachPointNearest;
    Ref<SceneObject> _lastScalingPivot;
    float _defaultScale = 1;
    float _lastUngrabTime = -Infinity;
    bool _isAttached = false;
    bool _isHovered = false;
    bool _isAttachable = true;
    bool _isTrigger = false;
    bool _isLayerChanged = false;
};

}  // namespace fernwick
