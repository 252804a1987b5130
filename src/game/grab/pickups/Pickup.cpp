/*
 * Keeps the item's side of being held, frozen, outlined and sent home. `Inject` finds the grips
 * and neighbouring components, `Awake` records the body's set-up values and binds the arbiter to
 * it, and from then on kinematic state and excluded layers change through claims made under
 * separate keys. Grips report through `OnGrab` and `OnDrop`, which adjust layers and inertia
 * before they tell listeners. A change of root body has to be followed by a new bind. Callers
 * merely ask for the outline, which the tick switches, while the glide home is a routine that
 * holds its own claim.
 */
#include "game/grab/pickups/Pickup.h"

#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/renderers/SkinnedMeshRenderer.h"
#include "game/core/speed/PhysicVelocityHistory.h"
#include "game/core/speed/Speedometer.h"
#include "game/core/update/PersistentUpdateService.h"
#include "game/core/utilities/HierarchyUtilities.h"
#include "game/grab/grips/GripBase.h"
#include "game/grab/pickups/PickupsLogic.h"
#include "game/grab/pickups/PickupsRegistry.h"
#include "game/grab/pickups/RespawnArea.h"
#include "game/grab/pool/PickupPoolingItem.h"
#include "game/grab/sockets/Socketable.h"
#include "game/grab/upkeep/PickupRespawnSafetyService.h"
#include "game/spatial/activity/ObjectActivityController.h"
#include "game/visuals/outline/OutlineRenderer.h"

namespace fernwick {

void Pickup::Describe(Schema<Pickup>& schema) {
    schema.Extends<HitImpactBase>()
        .Field("pickupType", &Pickup::_pickupType)
        .Field("isGrabbable", &Pickup::_isGrabbable)
        .Field("isAttractable", &Pickup::_isAttractable)
        .Field("grabMainGrip", &Pickup::_grabMainGrip)
        .Field("mainGrip", &Pickup::_mainGrip)
        .Field("socketable", &Pickup::_socketable)
        .Field("outlinable", &Pickup::_outlinable)
        .Field("localPositionOffsetInHand", &Pickup::_localPositionOffsetInHand)
        .Field("grabRotation", &Pickup::_grabRotation)
        .Field("grabScale", &Pickup::_grabScale)
        .Field("excludeLayersOnGrab", &Pickup::_excludeLayersOnGrab)
        .Field("excludeLayers", &Pickup::_excludeLayers)
        .Field("uniqueTensorOnGrab", &Pickup::_uniqueTensorOnGrab)
        .Field("tensorOnGrab", &Pickup::_tensorOnGrab)
        .Field("tensorRotationOnGrab", &Pickup::_tensorRotationOnGrab)
        .Field("isUniqueCenterOfMass", &Pickup::_isUniqueCenterOfMass)
        .Field("uniqueCenterOfMass", &Pickup::_uniqueCenterOfMass)
        .Field("dynamicUpdateCenterOfMass", &Pickup::_dynamicUpdateCenterOfMass)
        .Field("useUniqueKinematicState", &Pickup::_useUniqueKinematicState)
        .Field("uniqueKinematicState", &Pickup::_uniqueKinematicState)
        .Field("ignoreTick", &Pickup::_ignoreTick)
        .Field("isAutoRespawnable", &Pickup::_isAutoRespawnable)
        .Field("spawnPoint", &Pickup::_spawnPoint)
        .Field("isFreezeOnSpawn", &Pickup::_isFreezeOnSpawn)
        .Field("attachTime", &Pickup::_attachTime)
        .Field("respawnArea", &Pickup::_respawnArea)
        .Field("hintOffset", &Pickup::_hintOffset)
        .Field("incomeType", &Pickup::_incomeType)
        .Field("unfadableMaterials", &Pickup::_unfadableMaterials)
        .Method("Respawn", &Pickup::Respawn);
}

void Pickup::Inject(Container& services) {
    services.Fill(_updates);
    _respawnSafety = services.TryResolve<PickupRespawnSafetyService>();
    _pickupsLogic = services.TryResolve<PickupsLogic>();
    _registry = services.TryResolve<PickupsRegistry>();

    // Found this early because the item's other components ask for them as they wake.
    UpdateGrips(Owner());
    if (!_mainGrip && !_grips.empty()) _mainGrip = _grips.front();
    if (!_socketable) _socketable = GetComponent<Socketable>();
    if (!_outlinable) _outlinable = GetComponent<OutlineRenderer>();
    _rigidbody = GetComponent<RigidBody>();
    _objectActivityController = GetComponentInParent<ObjectActivityController>(Inactive::Include);
    _speedometer = GetComponent<Speedometer>();
    _pickupPoolingItem = GetComponent<PickupPoolingItem>();
    _velocityHistory = GetComponentInChildren<PhysicVelocityHistory>(Inactive::Include);
}

void Pickup::Awake() {
    _colliders = GetComponentsInChildren<Collider>();
    // Triggers are dropped, so that `Colliders` and the arbiter, which is handed this same list,
    // deal with solid shapes alone.
    std::erase_if(_colliders, [](Collider* collider) { return collider->IsTrigger(); });
    _renderers = GetComponentsInChildren<Renderer>();
    std::erase_if(_renderers, [](const Ref<Renderer>& renderer) {
        return !renderer.As<MeshRenderer>() && !renderer.As<SkinnedMeshRenderer>();
    });
    _defaultTag = Owner().Tag();

    // Has to come before `SetFrozen` below: a claim needs an arbiter that is already bound to the
    // body and its set-up values.
    SetUpBody();
    UpdateGrips(Owner());
    if (!_mainGrip && !_grips.empty()) _mainGrip = _grips.front();
    if (_isFreezeOnSpawn) SetFrozen(true);
    if (_outlinable) _outlinable->Deactivate();
}

void Pickup::SetUpBody() {
    // A link may name the root of its chain as the body to be moved.
    const Ref<ArticulationBody> ownLink = GetComponent<ArticulationBody>();
    // With a link that names its chain's root, the root becomes what a hand moves, while
    // `_articulationBody` turns into the link itself, so that a custom centre of mass lands on the
    // link. Without a name, the link serves as both.
    _articulationRoot = _articulationBody ? _articulationBody : ownLink;
    if (ownLink) _articulationBody = ownLink;
    _rigidbodyRoot = _rigidbody;
    _isRigidbody = _rigidbodyRoot != nullptr;
    _isArticulation = _articulationRoot != nullptr;

    // Read before the first claim, since claims change drag and excluded layers, and the values
    // here are what the arbiter gives back later.
    if (const Ref<PhysicsBody> body = GetComponent<PhysicsBody>()) {
        _mass = body->Mass();
        _drag = body->Drag();
        _angularDrag = body->AngularDrag();
        _useGravity = body->UsesGravity();
        _defaultExcludeLayerMask = body->ExcludeLayers();
    }
    if (_rigidbody) _isKinematic = _useUniqueKinematicState ? _uniqueKinematicState : _rigidbody->IsKinematic();
    // Recorded just for a tensor that was set by hand. Left empty, it tells `OnDrop` to return to
    // the automatic one instead of pinning a computed value.
    if (const Ref<PhysicsBody> root = RootBody(); root && !root->HasAutomaticInertiaTensor()) {
        _startInertionTensor = root->InertiaTensor();
        _startInertionTensorRotation = root->InertiaTensorRotation();
    }
    BindBody();
}

// Hands over the current roots along with the recorded set-up values. The colliders go by address,
// so the list must stay a member that lives as long as the arbiter uses it.
void Pickup::BindBody() {
    _arbiter.Bind({.rigidbody = _rigidbodyRoot,
                   .articulation = _articulationRoot,
                   .colliders = &_colliders,
                   .drag = _drag,
                   .angularDrag = _angularDrag,
                   .excludeLayers = _defaultExcludeLayerMask});
}

void Pickup::SetRigidbodyRoot(Ref<RigidBody> body) {
    _rigidbodyRoot = body;
    BindBody();
}

void Pickup::SetArticulationRoot(Ref<ArticulationBody> body) {
    _articulationRoot = body;
    BindBody();
}

void Pickup::OnEnable() {
    _lastEnableTime = Time::Now();
    if (_respawnSafety && (_pickupPoolingItem || _isAutoRespawnable)) _respawnSafety->Register(this);
    if (_registry) _registry->Register(this);
}

void Pickup::Start() {
    if (_isUniqueCenterOfMass) ApplyCenterOfMass();
    // The point is made from the pose at `Start` and apart from the pickup, so it stays behind as
    // the item moves. Pooled instances get none here.
    if (_isAutoRespawnable && !_spawnPoint && !IsPoolInstantiated()) {
        _spawnPoint = SceneObject::Create("Spawn_" + Owner().Name());
        _spawnPoint->SetWorldPose(Owner().WorldPose());
    }
}

void Pickup::OnDisable() {
    // Done at once, because the tick that would otherwise switch the outline off is removed next.
    if (_outlinable) _outlinable->Deactivate();
    RemoveUpdate();
    if (_respawnSafety) _respawnSafety->Unregister(this);
    if (_registry) _registry->Unregister(this);
    // The glide dies with the object's activity, and a flag left standing would refuse every later one.
    if (!Owner().IsActive()) _isInAnimation = false;
}

void Pickup::OnCollisionEnter(const Collision& collision) {
    CollisionEnter(collision);
    const HoldingHands hands = GetHoldingHands();
    // Only a direct hold by a hand makes the item recoil. One held through a tool, or by a holder
    // without a grip, still raises `Hit` but is not pushed back.
    DoHit(collision, hands.left || hands.right);
}

Ref<Socketable> Pickup::GetSocketable() const { return _socketable; }
Ref<Speedometer> Pickup::GetSpeedometer() const { return _speedometer; }
Ref<ObjectActivityController> Pickup::GetObjectActivityController() const { return _objectActivityController; }
bool Pickup::IsPoolInstantiated() const { return _pickupPoolingItem && _pickupPoolingItem->IsPoolInstantiated(); }
bool Pickup::IsHeldByActor() const { return _pickupPoolingItem && _pickupPoolingItem->HeldByModule(); }
bool Pickup::IsVelocityTracked() const { return _velocityHistory && _velocityHistory->IsActive(); }

Ref<PhysicsBody> Pickup::RootBody() const {
    if (_rigidbodyRoot) return _rigidbodyRoot;
    return _articulationRoot;
}

// A rest, so the next hold wipes it and the item does not freeze again by itself when that hold
// ends. Repeating the call replaces the same claim.
void Pickup::SetFrozen(bool frozen) {
    if (frozen) {
        _arbiter.Claim(&_claims.frozen, {.reason = PickupHolding::Placed, .mode = BodyMode::Kinematic});
    } else {
        _arbiter.Release(&_claims.frozen);
    }
}

// Its key differs from that of `SetFrozen`, so unlocking leaves a freeze in place, and the other
// way round. An item with no root rigid body ignores the call.
void Pickup::SetKinematicLock(bool locked) {
    if (!_rigidbodyRoot) return;
    if (locked) {
        _arbiter.Claim(&_claims.locked, {.reason = PickupHolding::Placed, .mode = BodyMode::Kinematic});
    } else {
        _arbiter.Release(&_claims.locked);
    }
}

void Pickup::SetStopUpdateKinematikness(bool stop) {
    if (stop) {
        // Asks nothing of the flags and serves as a mark that `StopUpdateKinematikness` looks up.
        // Its reason is not a rest, so holds that begin or end do not clear it.
        _arbiter.Claim(&_claims.kept, {.reason = PickupHolding::Kept});
    } else {
        _arbiter.Release(&_claims.kept);
    }
}

void Pickup::ClaimSleep(const void* sleeper, bool freeze, LayerMask excludeLayers) {
    // The sleeper's address is the key, so several sleepers can claim at once and each takes back
    // its own. Without `freeze`, just the layers are affected.
    _arbiter.Claim(sleeper, {.reason = PickupHolding::Asleep,
                             .mode = freeze ? BodyMode::Kinematic : BodyMode::AsIs,
                             .excludeLayers = excludeLayers});
}

void Pickup::ReleaseSleep(const void* sleeper) { _arbiter.Release(sleeper); }

void Pickup::MarkExternallyHeld() {
    // Only the first holder claims and only the last one releases. With two holders the count goes
    // 0, 1, 2, 1, 0, and the claim stands from the first step until the last.
    if (_externalHoldCount++ == 0) _arbiter.Claim(&_claims.carried, {.reason = PickupHolding::Carried});
}

void Pickup::MarkExternallyReleased() {
    // Kept from falling below zero: at -1 the next holder would not find 0 and would make no
    // claim.
    _externalHoldCount = Max(_externalHoldCount - 1, 0);
    if (_externalHoldCount == 0) _arbiter.Release(&_claims.carried);
}

RigidBody& Pickup::RigidbodyRecreate() {
    RigidBody& body = Owner().GetOrAddComponent<RigidBody>();
    _rigidbody = _rigidbodyRoot = body;
    // Mass and gravity are written here because the arbiter does not handle them. Drag and
    // excluded layers reach the new body through the bind and the `ReleaseRests` that follows.
    body.SetMass(_mass);
    body.SetUseGravity(_useGravity);
    BindBody();
    // It starts again as it was set up, under whatever still holds it.
    _arbiter.ReleaseRests();
    // Must follow `ReleaseRests`, which would wipe the claim. `_isKinematic` is the state at
    // set-up, not that of the body just made.
    if (_isKinematic) SetFrozen(true);
    Owner().SetParent(nullptr);
    return body;
}

Ref<RigidBody> Pickup::RecalculateRootRigidbody() {
    _rigidbody = _rigidbodyRoot = Utilities::FindRootParent<RigidBody>(Owner());
    BindBody();
    // With no body found above, the roots are empty and the grips stay as they were gathered last.
    // Otherwise the search starts at the adopted body, so that grips elsewhere on the merged
    // object are found too.
    if (_rigidbodyRoot) UpdateGrips(_rigidbodyRoot->Owner());
    return _rigidbodyRoot;
}

void Pickup::ApplyCenterOfMass() {
    if (_articulationBody) _articulationBody->SetCenterOfMass(_uniqueCenterOfMass->LocalPosition());
    if (_rigidbody) _rigidbody->SetCenterOfMass(_uniqueCenterOfMass->LocalPosition());
}

Ref<GripBase> Pickup::MainGrip() const { return _mainGrip; }
void Pickup::SetMainGrip(Ref<GripBase> grip) { _mainGrip = grip; }

void Pickup::UpdateGrips(const SceneObject& parent) {
    _grips = parent.GetComponentsInChildren<GripBase>();
    // A grip that has no pickup yet is kept, as it may be asked for before it knows its owner. One
    // that belongs to another pickup nested below is dropped.
    std::erase_if(_grips, [this](GripBase* grip) { return grip->GetPickup() && grip->GetPickup() != this; });
}

// Gathers the grips anew, replacing the stored list. Distances stay squared, as they are merely
// compared, and on a tie the earlier grip wins. The result is empty when no enabled grip suits the
// hand.
Ref<GripBase> Pickup::GetNearestGrip(Vec3 point, HandType handType) {
    UpdateGrips(Owner());
    Ref<GripBase> nearest;
    float least = Infinity;
    for (GripBase* grip : _grips) {
        if (!grip->IsActiveAndEnabled() || grip->SingleHandGrab() == handType) continue;
        // A grip that yields no closest point is measured from its own position.
        const Vec3 onGrip = grip->GetClosestPointOnCollider(point).value_or(grip->Owner().Position());
        if (const float distance = DistanceSquared(point, onGrip); distance < least) {
            least = distance;
            nearest = grip;
        }
    }
    return nearest;
}

bool Pickup::CheckIsGrabbed() const {
    const HoldingHands hands = GetHoldingHands();
    return _externalHoldCount > 0 || hands.left || hands.right;
}

HoldingHands Pickup::GetHoldingHands() const {
    HoldingHands hands;
    for (const GripBase* grip : _grips) {
        // Stricter than `UpdateGrips`: a grip without an owner, or one that has passed to another
        // pickup since the list was built, says nothing about this one.
        if (!grip || grip->GetPickup() != this) continue;
        hands.left |= grip->IsGrabbedLeft();
        hands.right |= grip->IsGrabbedRight();
        hands.otherLeft |= grip->IsGrabbedByOtherLeft();
        hands.otherRight |= grip->IsGrabbedByOtherRight();
    }
    return hands;
}

void Pickup::OnGrab(GripBase& grip, HandType hand) {
    if (_excludeLayersOnGrab) {
        // Sets no mode, so the kinematic flag is left to whichever other claim speaks for it.
        _arbiter.Claim(&_claims.grabLayers, {.reason = PickupHolding::InHand, .excludeLayers = _excludeLayers});
    }
    if (const Ref<PhysicsBody> root = RootBody()) {
        if (_uniqueTensorOnGrab) root->SetInertiaTensor(_tensorOnGrab, _tensorRotationOnGrab);
        // Brought up to date before the event, so that listeners asking for the grips or the
        // holding hands see the current ones.
        UpdateGrips(root->Owner());
    }
    OnGrabbed(grip, hand);
    if (_pickupsLogic) _pickupsLogic->NotifyGrabbed(*this);
}

void Pickup::OnDrop(GripBase& grip) {
    _arbiter.Release(&_claims.grabLayers);
    if (const Ref<PhysicsBody> root = RootBody()) {
        // While another hand is still on this grip, the held inertia stays. When the last one
        // leaves, the recorded tensor returns, or the automatic one if none was recorded.
        if (_uniqueTensorOnGrab && !grip.IsGrabbed()) {
            if (_startInertionTensor) {
                root->SetInertiaTensor(*_startInertionTensor, _startInertionTensorRotation);
            } else {
                root->ResetInertiaTensor();
            }
        }
        UpdateGrips(root->Owner());
    }
    OnUngrabbed(grip);
}

Ref<OutlineRenderer> Pickup::Outlinable() const { return _outlinable; }
void Pickup::SetOutlinable(Ref<OutlineRenderer> outline) { _outlinable = outline; }

void Pickup::OutlineShow(bool ignoreAttractable) {
    if (!_isAttractable && !ignoreAttractable) return;
    _needToShowOutline = true;
    CreateUpdate();
}

void Pickup::OutlineHide(bool ignoreAttractable) {
    // Only withdraws the wish. The tick that `OutlineShow` started does the hiding and then
    // removes itself.
    if (_isAttractable || ignoreAttractable) _needToShowOutline = false;
}

void Pickup::CreateUpdate() {
    if (!_ignoreTick)
        _updates->RegisterUpdate(PersistentUpdateType::Regular, {this, &Pickup::UpdateStep}, _updateHandle, true);
}

void Pickup::RemoveUpdate() {
    if (_updates) _updates->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
}

void Pickup::UpdateStep() {
    if (_isUniqueCenterOfMass && _dynamicUpdateCenterOfMass) ApplyCenterOfMass();
    // Nothing to do while the outline already is as wished. After a show, the tick keeps running,
    // so that it can notice the later hide.
    if (!_outlinable || _outlinable->IsActive() == _needToShowOutline) return;
    if (_needToShowOutline) {
        _outlinable->Activate();
    } else {
        _outlinable->Deactivate();
        RemoveUpdate();
    }
}

void Pickup::Respawn() {
    const Ref<PhysicsBody> body = GetComponent<PhysicsBody>();
    if (!_spawnPoint || !body) return;
    _wasGrabbed = false;
    body->Teleport(_spawnPoint->WorldPose());
    // Stopped so that the speed it had before does not carry it away from the spawn point.
    body->Stop();
    if (_isFreezeOnSpawn) SetFrozen(true);
    OnRespawned();
}

void Pickup::RespawnAnimate(bool ignoreWasGrabbed, bool force, bool unfreezeOnRespawn) {
    if (_isInAnimation || !(ignoreWasGrabbed || _wasGrabbed)) return;
    _wasGrabbed = false;
    // A time of 0 makes the routine reach the end in its first step.
    RestartRoutine(_glide, RespawnAnimation(force ? 0 : _attachTime, unfreezeOnRespawn));
}

Routine Pickup::RespawnAnimation(float time, bool unfreezeOnRespawn) {
    _isInAnimation = true;
    const Pose start = Owner().WorldPose();
    // A rigid body is led by being kinematic; an articulation must stay movable, or its links would be left behind.
    ScopedBodyClaim glide(
        *this, &_claims.glide,
        {.reason = PickupHolding::GlidingHome, .mode = _isRigidbody ? BodyMode::Kinematic : BodyMode::Dynamic});

    // Ends early when `SetIsInAnimation(false)` clears the flag or the spawn point goes. The
    // point's pose is read in each pass, so a moving target is followed.
    for (float progress = 0; progress < 1 && _isInAnimation && _spawnPoint;) {
        // With 0.2 seconds to go and frames of 0.02, progress grows by 0.1 a frame, and the first
        // step covers SmoothStep(0.1) = 0.028 of the way. A time of 0 jumps to 1 and avoids the
        // division.
        progress = time > 0 ? Clamp01(progress + Time::DeltaTime() / time) : 1;
        const Pose pose = Lerp(start, _spawnPoint->WorldPose(), SmoothStep(0, 1, progress));
        // Looked up in each pass, since the body may be removed or rebuilt between frames. Without
        // one, the object itself is moved.
        if (const Ref<PhysicsBody> body = GetComponent<PhysicsBody>()) {
            body->Stop();
            body->Teleport(pose);
        } else {
            Owner().SetWorldPose(pose);
        }
        co_await NextFrame();
    }

    _isInAnimation = false;
    const bool freeze = _isFreezeOnSpawn && !CheckIsGrabbed();
    const bool unfreeze = !freeze && unfreezeOnRespawn && !IsInHand();
    // A glide ended from outside has given the body back already.
    const bool led = _arbiter.IsClaimedBy(&_claims.glide);
    // Comes after `led` is read, which would otherwise be false every time, and before
    // `SetFrozen`, because the end of a hold clears the rests and would take the new freeze with
    // it.
    glide.Release();
    // Led in and not told to let go, a rigid body stays where the glide left it.
    if (freeze || (!unfreeze && led && _isRigidbody)) SetFrozen(true);
    RespawnAnimationEnd(*this);
}

void Pickup::SetIsInAnimation(bool animating) {
    _isInAnimation = animating;
    // Released here rather than by the routine, which notices the cleared flag a frame later. It
    // then finds its claim gone and does not keep the body still on the glide's account.
    if (!animating) _arbiter.Release(&_claims.glide);
}

void Pickup::UpdateRespawnTransform() {
    if (_spawnPoint) Owner().SetWorldPose(_spawnPoint->WorldPose());
}

bool Pickup::CheckRespawnArea() const {
    // The item's own area goes before the shared one.
    const Ref<RespawnArea> area = _respawnArea ? _respawnArea : RespawnArea::Instance(Owner().Services());
    return !area || area->Contains(Owner().Position());
}

ScopedBodyClaim::ScopedBodyClaim(Pickup& pickup, const void* holder, const BodyClaim& claim)
    : _pickup(pickup), _holder(holder) {
    pickup.Arbiter().Claim(holder, claim);
}

void ScopedBodyClaim::Release() {
    if (_pickup) _pickup->Arbiter().Release(_holder);
    // Emptied so that the destructor does nothing after an early release. A second release under
    // the same key could end a claim made there in the meantime.
    _pickup = nullptr;
}

}  // namespace fernwick
