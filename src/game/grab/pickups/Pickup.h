#pragma once

#include "game/core/enums/TypeKeys.h"
#include "game/core/update/UpdateHandle.h"
#include "game/grab/hand/HandType.h"
#include "game/grab/hints/IHintableTarget.h"
#include "game/grab/pickups/BodyArbiter.h"
#include "game/grab/pickups/HitImpactBase.h"
#include "game/grab/pickups/IFadable.h"
#include "game/spatial/activity/IBodyOwner.h"

namespace engine {
class Material;
}

namespace fernwick {

class GripBase;
class ObjectActivityController;
class OutlineRenderer;
class PersistentUpdateService;
class PhysicVelocityHistory;
class PickupPoolingItem;
class PickupRespawnSafetyService;
class PickupsLogic;
class PickupsRegistry;
class RespawnArea;
class Socketable;
class Speedometer;

/// Which hands hold an item: directly, or through a tool such as the tongs.
struct HoldingHands {
    bool left = false;
    bool right = false;
    bool otherLeft = false;
    bool otherRight = false;
};

/// Anything that the hand can take. `HandsGrabber` does the moving; this holds the item's side of it, and tells the
/// rest of the game.
class Pickup : public HitImpactBase, public IFadable, public IHintableTarget, public IBodyOwner {
public:
    static void Describe(Schema<Pickup>& schema);

    /// The attractor has begun to pull it, or has come to point at it.
    Event<HandType> OnStartGrab;
    Event<HandType> OnHovered;
    /// A grab has been asked for, and may still be refused.
    Event<> OnPreGrab;
    /// It has arrived in the hand.
    Event<GripBase&, HandType> OnGrabbed;
    Event<GripBase&> OnUngrabbed;
    Event<Pickup&> RespawnAnimationEnd;
    Event<> OnRespawned;

    PickupTypes PickupType() const { return _pickupType; }
    const std::string& DefaultTag() const { return _defaultTag; }
    float LastEnableTime() const { return _lastEnableTime; }
    Ref<Socketable> GetSocketable() const;
    Ref<Speedometer> GetSpeedometer() const;
    Ref<ObjectActivityController> GetObjectActivityController() const;
    /// The solid ones.
    const std::vector<Ref<Collider>>& Colliders() const { return _colliders; }
    const std::vector<Ref<Renderer>>& Renderers() const override { return _renderers; }
    const std::vector<Asset<Material>>& StableMaterials() const { return _unfadableMaterials; }
    bool IsPoolInstantiated() const;
    bool IsHeldByActor() const;
    bool IsVelocityTracked() const;

    SceneObject& Transform() const override { return Owner(); }
    Vec3 HintOffset() const override { return _hintOffset; }
    IncomeType GetIncomeType() const override { return _incomeType; }

    // The body

    bool IsRigidbody() const { return _isRigidbody; }
    bool IsArticulation() const { return _isArticulation; }
    Ref<RigidBody> RigidbodyRoot() const { return _rigidbodyRoot; }
    void SetRigidbodyRoot(Ref<RigidBody> body);
    Ref<ArticulationBody> ArticulationRoot() const { return _articulationRoot; }
    void SetArticulationRoot(Ref<ArticulationBody> body);
    /// The body that a hand moves, of either kind.
    Ref<PhysicsBody> RootBody() const;
    /// As the body was set up, whatever has been done to it since.
    float Mass() const { return _mass; }
    bool IsKinematic() const { return _isKinematic; }
    /// Whoever holds the body claims it here, and nobody else writes its flags.
    BodyArbiter& Arbiter() { return _arbiter; }
    const BodyArbiter& Arbiter() const { return _arbiter; }
    PickupHolding Holding() const { return _arbiter.Holding(); }
    /// Keeps a rigid body kinematic, or the root of an articulation immovable, until a holder takes it.
    void SetFrozen(bool frozen);
    /// Keeps a rigid body kinematic when its object wakes, until a holder takes it.
    void SetKinematicLock(bool locked);
    /// Asks whoever switches kinematic flags to leave it alone.
    bool StopUpdateKinematikness() const { return _arbiter.IsClaimedBy(&_claims.kept); }
    void SetStopUpdateKinematikness(bool stop);
    void ClaimSleep(const void* sleeper, bool freeze, LayerMask excludeLayers) override;
    void ReleaseSleep(const void* sleeper) override;
    /// Gives it a body of its own again, and no parent, after it was merged into another.
    RigidBody& RigidbodyRecreate();
    /// Adopts the outermost body above it.
    Ref<RigidBody> RecalculateRootRigidbody();

    // Being held

    bool IsGrabbable() const { return _isGrabbable; }
    void SetIsGrabbable(bool grabbable) { _isGrabbable = grabbable; }
    bool IsAttractable() const { return _isAttractable; }
    void SetIsAttractable(bool attractable) { _isAttractable = attractable; }
    /// Whether a grab of any grip takes the main one instead.
    bool GrabMainGrip() const { return _grabMainGrip; }
    void SetGrabMainGrip(bool grabMain) { _grabMainGrip = grabMain; }
    Ref<GripBase> MainGrip() const;
    void SetMainGrip(Ref<GripBase> grip);
    const std::vector<Ref<GripBase>>& Grips() const { return _grips; }
    /// Gathers the grips at and below `parent` that are not another pickup's.
    void UpdateGrips(const SceneObject& parent);
    /// Skips the grips that are reserved for `handType` itself.
    Ref<GripBase> GetNearestGrip(Vec3 point, HandType handType);

    Vec3 LocalPositionOffsetInHand() const { return _localPositionOffsetInHand; }
    Quat GrabRotation() const { return _grabRotation; }
    Pose PoseInHand() const { return {_localPositionOffsetInHand, _grabRotation}; }
    Vec3 GrabScale() const { return _grabScale; }

    /// Held by a hand or by anything else; not yet while it flies to the hand.
    bool CheckIsGrabbed() const;
    HoldingHands GetHoldingHands() const;
    /// In the player's hand or on its way there: its parent and its body's flags are then the hand's business.
    bool IsInHand() const { return _arbiter.Holds(PickupHolding::InHand); }
    /// For holders that use no grip. They are counted.
    void MarkExternallyHeld();
    void MarkExternallyReleased();
    /// Called by its grips.
    void OnGrab(GripBase& grip, HandType hand);
    void OnDrop(GripBase& grip);

    // The outline

    Ref<OutlineRenderer> Outlinable() const;
    void SetOutlinable(Ref<OutlineRenderer> outline);
    /// Both take effect with the next tick, and only on an attractable item unless told otherwise.
    void OutlineShow(bool ignoreAttractable = false);
    void OutlineHide(bool ignoreAttractable = false);
    /// Start and end that tick, which also keeps a moving centre of mass up to date.
    void CreateUpdate();
    void RemoveUpdate();

    // Going home

    bool IsAutoRespawnable() const { return _isAutoRespawnable; }
    void SetIsAutoRespawnable(bool respawnable) { _isAutoRespawnable = respawnable; }
    Ref<SceneObject> SpawnPoint() const { return _spawnPoint; }
    void SetSpawnPoint(Ref<SceneObject> point) { _spawnPoint = point; }
    bool IsFreezeOnSpawn() const { return _isFreezeOnSpawn; }
    void SetIsFreezeOnSpawn(bool freeze) { _isFreezeOnSpawn = freeze; }
    bool WasGrabbed() const { return _wasGrabbed; }
    /// Seconds that a glide takes.
    float AttachTime() const { return _attachTime; }
    /// Clearing it gives the body back at once and ends the glide in the next frame.
    bool IsInAnimation() const { return _isInAnimation; }
    void SetIsInAnimation(bool animating);
    /// Teleports it to its spawn point, if it has one and a body.
    void Respawn();
    /// Glides it there, following the point if that moves; with `force`, in one frame. A running glide goes on.
    void RespawnAnimate(bool ignoreWasGrabbed, bool force, bool unfreezeOnRespawn);
    /// Puts it on its spawn point and does nothing else.
    void UpdateRespawnTransform();
    /// True without an area, too.
    bool CheckRespawnArea() const;

protected:
    void Inject(Container& services) override;
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnCollisionEnter(const Collision& collision) override;

private:
    void SetUpBody();
    void BindBody();
    void ApplyCenterOfMass();
    void UpdateStep();
    Routine RespawnAnimation(float time, bool unfreezeOnRespawn);

    PickupTypes _pickupType;
    bool _isGrabbable = true;
    bool _isAttractable = false;
    bool _grabMainGrip = false;
    Ref<GripBase> _mainGrip;           ///< The first of its grips, unless given.
    Ref<Socketable> _socketable;       ///< That of its own object, unless given.
    Ref<OutlineRenderer> _outlinable;  ///< Likewise.
    Vec3 _localPositionOffsetInHand;   ///< Metres, in the space of the hand's attach point.
    Quat _grabRotation;                ///< In the same space.
    Vec3 _grabScale = Vector::One;
    bool _excludeLayersOnGrab = false;  ///< While held, it passes through the layers below.
    LayerMask _excludeLayers;
    bool _uniqueTensorOnGrab = false;  ///< While held, it has the inertia below.
    Vec3 _tensorOnGrab;
    Quat _tensorRotationOnGrab;
    bool _isUniqueCenterOfMass = false;  ///< The centre of mass is the local position of the object below.
    Ref<SceneObject> _uniqueCenterOfMass;
    bool _dynamicUpdateCenterOfMass = false;  ///< And is read again on every tick.
    bool _useUniqueKinematicState = false;    ///< `IsKinematic` answers the flag below, not the body's.
    bool _uniqueKinematicState = false;
    bool _ignoreTick = false;
    bool _isAutoRespawnable = false;  ///< It comes back when it falls out of the club.
    Ref<SceneObject> _spawnPoint;     ///< Where it starts, unless given.
    bool _isFreezeOnSpawn = false;
    float _attachTime = 0.2f;
    Ref<RespawnArea> _respawnArea;  ///< The global one, unless given.
    Vec3 _hintOffset{0, 0.3f, 0};
    IncomeType _incomeType = IncomeType::None;
    std::vector<Asset<Material>> _unfadableMaterials;

    Ref<PersistentUpdateService> _updates;
    Ref<PickupRespawnSafetyService> _respawnSafety;
    Ref<PickupsLogic> _pickupsLogic;
    Ref<PickupsRegistry> _registry;
    UpdateHandle _updateHandle{this};

    Ref<ObjectActivityController> _objectActivityController;
    Ref<Speedometer> _speedometer;
    Ref<PickupPoolingItem> _pickupPoolingItem;
    Ref<PhysicVelocityHistory> _velocityHistory;
    std::vector<Ref<Collider>> _colliders;
    std::vector<Ref<Renderer>> _renderers;
    std::vector<Ref<GripBase>> _grips;
    Ref<RigidBody> _rigidbodyRoot;
    Ref<ArticulationBody> _articulationRoot;
    bool _isRigidbody = false;
    bool _isArticulation = false;

    // The body as it was set up.
    float _mass = 1;
    float _drag = 0;
    float _angularDrag = 0.05f;
    bool _isKinematic = false;
    bool _useGravity = true;
    LayerMask _defaultExcludeLayerMask;
    std::optional<Vec3> _startInertionTensor;  ///< None where it follows the colliders.
    Quat _startInertionTensorRotation;

    std::string _defaultTag;
    RoutineHandle _glide;
    float _lastEnableTime = 0;
    int _externalHoldCount = 0;
    bool _isInAnimation = false;
    bool _needToShowOutline = false;
    bool _wasGrabbed = false;

    BodyArbiter _arbiter;
    /// Its own claims on the body, each under the address of its field.
    struct {
        char frozen, locked, kept, carried, grabLayers, glide;
    } _claims{};
};

/// A claim on a pickup's body for as long as it lives: a routine that claims one this way lets go even when it is
/// stopped.
class ScopedBodyClaim {
public:
    ScopedBodyClaim(Pickup& pickup, const void* holder, const BodyClaim& claim);
    ScopedBodyClaim(const ScopedBodyClaim&) = delete;
    ScopedBodyClaim& operator=(const ScopedBodyClaim&) = delete;
    ~ScopedBodyClaim() { Release(); }

    /// Early, and once.
    void Release();

private:
    Ref<Pickup> _pickup;
    const void* _holder;
};

}  // namespace fernwick
