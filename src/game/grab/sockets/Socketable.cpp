/*
 * Records how an item's colliders and renderers are set when it wakes, and changes and restores
 * them as sockets take and release it. `Attach` claims the pickup, tells listeners, rescales the
 * item and may reparent and freeze it; `Unattach` gives up the claim and undoes the rest, but
 * leaves parent and body alone when the item is in a hand. Triggers and layers have calls of their
 * own, which do not depend on that pair. The time of the last let-go is kept so that a socket can
 * tell a fresh one.
 */
#include "game/grab/sockets/Socketable.h"

#include "engine/render/renderers/Renderer.h"
#include "game/core/utilities/TransformUtilities.h"
#include "game/grab/grips/GripGeometry.h"
#include "game/grab/hand/HandsGrabber.h"
#include "game/grab/sockets/SocketBase.h"
#include "game/grab/sockets/SocketableParent.h"

namespace fernwick {

namespace {
// Seconds for which a let-go counts as fresh.
constexpr float AfterUngrabDelay = 0.1f;
}

void Socketable::Describe(Schema<Socketable>& schema) {
    schema.Field("category", &Socketable::_category)
        .Field("socketAttachPoint", &Socketable::_socketAttachPoint)
        .Field("closestPointAsAttachPoint", &Socketable::_closestPointAsAttachPoint)
        .Field("sideOffset", &Socketable::_sideOffset)
        .Field("needForceToUnattach", &Socketable::_needForceToUnattach)
        .Field("breakForce", &Socketable::_breakForce)
        .Field("attachOnlyFromGrab", &Socketable::_attachOnlyFromGrab)
        .Field("changeParentWhenAttach", &Socketable::_changeParentWhenAttach)
        .Field("kinematicOnAttach", &Socketable::_kinematicOnAttach)
        .Field("scalingRoot", &Socketable::_scalingRoot)
        .Field("ungrabScale", &Socketable::_ungrabScale)
        .Field("pickup", &Socketable::_pickup)
        .Field("colliders", &Socketable::_colliders);
}

void Socketable::Inject(Container& services) {
    services.Fill(_handsGrabber);
    if (!_pickup) _pickup = GetComponent<Pickup>();
}

// What is read here is the state that later calls go back to, so it has to be taken before a
// socket changes the item.
void Socketable::Awake() {
    if (_colliders.empty()) _colliders = GetComponentsInChildren<Collider>();
    for (Collider* collider : _colliders)
        _colliderParams.push_back({collider, collider->IsTrigger(), collider->Owner().Layer()});
    for (RigidBody* body : GetComponentsInChildren<RigidBody>()) _rigidbodyParams.push_back({body});
    _renderers = GetComponentsInChildren<Renderer>();
    // Renderers that are off at this point are forgotten, so that `SetActivity(true)` does not
    // reveal them.
    std::erase_if(_renderers, [](Renderer* renderer) { return !renderer->IsEnabled(); });
    // Only x is kept, and scaling later sets all three axes from one number, so the root is taken
    // to be scaled evenly.
    if (_scalingRoot) _defaultScale = _scalingRoot->LocalScale().x;
}

void Socketable::Start() {
    // An item that was seated before its start keeps the size that the socket asked for.
    if (_scalingRoot && !_isAttached) _scalingRoot->SetLocalScale(Vec3(_ungrabScale));
}

Ref<SocketBase> Socketable::LastSocket() const { return _lastSocket; }

float Socketable::CurrentAfterUngrabTime() const {
    // A step and not a countdown: 0.03 s after the let-go it gives 0.1, and 0.2 s after it gives
    // 0. An item that was never let go has a time of minus infinity and so gives 0.
    return Time::Now() - _lastUngrabTime < AfterUngrabDelay ? AfterUngrabDelay : 0;
}

void Socketable::Attach(SocketBase& socket, float scale) {
    _lastSocket = socket;
    _isAttached = true;
    // A socket that freezes its item says so below; one that hangs it on a joint leaves the body to the joint.
    _pickup->Arbiter().Claim(this, {.reason = PickupHolding::InSocket});
    OnAttach(socket);
    _pickup->OutlineHide();
    // A scale of 0.5 is used as it is, while -1 brings back the size recorded in `Awake`.
    SmoothScale(scale >= 0 ? scale : _defaultScale);

    const Ref<SocketableParent> parent = socket.GetComponentInParent<SocketableParent>();
    if (_changeParentWhenAttach && parent && !_pickup->IsInHand()) Owner().SetParent(&parent->Transform());
    if (_kinematicOnAttach && _pickup->IsRigidbody()) {
        _pickup->SetFrozen(true);
        _pickup->SetKinematicLock(true);
    }
}

void Socketable::Unattach(SocketBase& socket) {
    _isAttached = false;
    _pickup->Arbiter().Release(this);
    OnUnattach(socket);
    _pickup->SetIsAttractable(true);
    SmoothScale(_ungrabScale);
    // Whatever hid the item while it was seated, it comes out visible and able to collide.
    SetActivity(true);
    // An item in the hand keeps the parent and the body state that it has now; only one that comes
    // loose by itself is detached and thawed below.
    if (_pickup->IsInHand()) return;

    if (_changeParentWhenAttach && Owner().IsActive()) Owner().SetParent(nullptr);
    if (_kinematicOnAttach && _pickup->IsRigidbody()) {
        // The reverse of the order in `Attach`: the lock goes before the freeze is lifted.
        _pickup->SetKinematicLock(false);
        _pickup->SetFrozen(false);
    }
}

// Turns the position of the attach point into a point on the item's surface, and takes over its
// rotation. Triggers and inactive colliders do not count, so call it before
// `MakeCollidersTrigger`. If no solid collider is left, the attach point's own position is used.
// The helper object is made once and then moved.
void Socketable::CalculateNearestPoint(const SceneObject& attachPoint) {
    if (!_attachPointNearest) _attachPointNearest = SceneObject::Create("AttachPointNearest", &Owner());
    std::vector<Ref<Collider>> solids = _pickup->Colliders();
    std::erase_if(solids, [](Collider* each) { return !each || !each->Owner().IsActive() || each->IsTrigger(); });
    const SurfacePoint nearest = NearestSurface(solids, attachPoint.Position());
    _attachPointNearest->SetWorldPose(
        {nearest.collider ? nearest.point : attachPoint.Position(), attachPoint.Rotation()});
}

void Socketable::MakeCollidersTrigger() {
    // A second call must do nothing: it would record the pinned values as not automatic, and the
    // body would never get its automatic ones back.
    if (std::exchange(_isTrigger, true)) return;
    // Triggers have no mass, so what the colliders gave the body is pinned before they change.
    for (RigidbodyParams& params : _rigidbodyParams) {
        if (!params.body) continue;
        params.isAutomaticCOM = params.body->HasAutomaticCenterOfMass();
        params.isAutomaticTensor = params.body->HasAutomaticInertiaTensor();
        params.COM = params.body->CenterOfMass();
        params.Tensor = params.body->InertiaTensor();
        params.tensorRotation = params.body->InertiaTensorRotation();
        params.body->SetInertiaTensor(params.Tensor, params.tensorRotation);
        params.body->SetCenterOfMass(params.COM);
    }
    for (const ColliderParams& params : _colliderParams) {
        if (params.collider) params.collider->SetTrigger(true);
    }
}

void Socketable::UnmakeCollidersTrigger() {
    if (!std::exchange(_isTrigger, false)) return;
    for (const ColliderParams& params : _colliderParams) {
        // Back to its own recorded state, so a collider that was a trigger from the start stays
        // one.
        if (params.collider) params.collider->SetTrigger(params.wasTrigger);
    }
    // Comes after the colliders are restored, so that the automatic values are worked out from
    // solid shapes again. A body whose values were set explicitly keeps them.
    for (const RigidbodyParams& params : _rigidbodyParams) {
        if (params.body && params.isAutomaticCOM) params.body->ResetCenterOfMass();
        if (params.body && params.isAutomaticTensor) params.body->ResetInertiaTensor();
    }
}

void Socketable::ChangeLayerTo(int layer) {
    _isLayerChanged = true;
    for (const ColliderParams& params : _colliderParams) {
        if (params.collider) params.collider->Owner().SetLayer(layer);
    }
}

void Socketable::ChangeLayerToDefault() {
    _isLayerChanged = false;
    for (const ColliderParams& params : _colliderParams) {
        // Each collider has its own recorded layer, since the parts of one item may lie on
        // different ones.
        if (params.collider) params.collider->Owner().SetLayer(params.defaultLayer);
    }
}

void Socketable::ResetVelocities() {
    for (const RigidbodyParams& params : _rigidbodyParams) {
        if (params.body) params.body->Stop();
    }
}

void Socketable::SetActivity(bool isActive) {
    for (const RigidbodyParams& params : _rigidbodyParams) {
        if (params.body) params.body->SetDetectCollisions(isActive);
    }
    for (Renderer* renderer : _renderers) {
        if (renderer) renderer->SetEnabled(isActive);
    }
}

// Picks the pivot before the tween starts: a grip that is held now, else the pivot of the last
// time, else the main grip. If none is found, `ApplyScale` leaves the size as it is.
void Socketable::SmoothScale(float scale) {
    if (!_scalingRoot) return;
    const auto held = std::ranges::find_if(_pickup->Grips(), [](GripBase* grip) { return grip && grip->IsGrabbed(); });
    if (held != _pickup->Grips().end()) _lastScalingPivot = (*held)->Owner();
    if (!_lastScalingPivot && _pickup->MainGrip()) _lastScalingPivot = _pickup->MainGrip()->Owner();

    // Ends a change that is still running, so that two do not write the same scale. The new one
    // starts from the present size: a shrink from 1 to 0.5 that is stopped at 0.7 goes on from
    // 0.7.
    Tweens::Kill(*this);
    Tweens::Value(this, _scalingRoot->LocalScale().x, scale, _pickup->AttachTime(),
                  [this](float value) { ApplyScale(value); });
}

void Socketable::ApplyScale(float scale) {
    if (!_scalingRoot || !_lastScalingPivot) return;
    // A grip on the item's root has no place among the scaling root's siblings, and the root's own origin serves.
    const SceneObject* pivot = _lastScalingPivot == &Owner() ? nullptr : _lastScalingPivot.Get();
    Utilities::ScaleAround(*_scalingRoot, pivot, Vec3(scale));
    // Runs at every step of the tween: resizing can shift the item against the hand, so the right
    // hand takes its hold anew.
    if (_pickup->IsInHand()) _handsGrabber->RegrabRight();
}

}  // namespace fernwick
