/*
 * Tells a guest's aim reaction when a held gun points at it, and when it no longer does. Grabbing
 * and activation together switch on a regular update, which sends a ray from the muzzle at
 * intervals and reads its answer on a later look. The current target links these looks: it is
 * registered once when the aim reaches it and unregistered when the aim moves on or the gun is let
 * go or disabled.
 */
#include "game/weapons/guns/GunAimDetector.h"

#include "engine/scene/Time.h"
#include "game/actors/body/aim/ActorAimReaction.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/framework/ActorRef.h"
#include "game/core/update/PersistentUpdateService.h"
#include "game/grab/pickups/Pickup.h"
#include "game/spatial/queries/AsyncPhysicsQueryFactory.h"

namespace fernwick {

void GunAimDetector::Describe(Schema<GunAimDetector>& schema) {
    schema.Required("shotOrigin", &GunAimDetector::_shotOrigin)
        .Field("detectionInterval", &GunAimDetector::_detectionInterval)
        .Field("range", &GunAimDetector::_range)
        .Required("detectionMask", &GunAimDetector::_detectionMask)
        .Required("pickup", &GunAimDetector::_pickup);
}

void GunAimDetector::Inject(Container& services) { services.Fill(_asyncPhysicsQueryFactory, _persistentUpdateService); }

void GunAimDetector::OnEnable() {
    // Taken anew at each enable, since OnDisable gives the handle back.
    _raycastHandle = _asyncPhysicsQueryFactory->CreateRaycastHandle({_detectionMask, Triggers::Ignore});
    ListenWhileEnabled(_pickup, &Pickup::OnGrabbed, &GunAimDetector::OnGrabbed);
    ListenWhileEnabled(_pickup, &Pickup::OnUngrabbed, &GunAimDetector::OnUngrabbed);
}

void GunAimDetector::OnDisable() {
    _isHeld = false;
    ClearTarget();
    RemoveUpdate();
    if (_raycastHandle.IsValid() && _asyncPhysicsQueryFactory) _asyncPhysicsQueryFactory->ReleaseHandle(_raycastHandle);
    _raycastHandle = {};
}

// Also called by OnGrabbed, so the update starts whichever comes last, the grab or the activation.
void GunAimDetector::OnActivateObject() {
    _isAwake = true;
    // It looks only while in a hand; a gun lying about costs the frame nothing.
    if (_areUpdatesRegistered || !_isHeld) return;
    _areUpdatesRegistered = true;
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Regular, {this, &GunAimDetector::Step},
                                             _updateHandle, false);
}

void GunAimDetector::OnDeactivateObject() {
    _isAwake = false;
    RemoveUpdate();
}

void GunAimDetector::RemoveUpdate() {
    if (!_areUpdatesRegistered || !_persistentUpdateService) return;
    _areUpdatesRegistered = false;
    _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
}

void GunAimDetector::OnGrabbed(GripBase&, HandType) {
    _isHeld = true;
    // Zero lets the first step after a grab look at once instead of waiting out an old interval.
    _nextCheckTime = 0;
    if (_isAwake) OnActivateObject();
}

void GunAimDetector::OnUngrabbed(GripBase&) {
    // With two hands on the gun, letting go with one changes nothing.
    if (_pickup->CheckIsGrabbed()) return;
    _isHeld = false;
    ClearTarget();
    RemoveUpdate();
}

void GunAimDetector::Step(float) {
    if (!_isHeld || !_shotOrigin || Time::Now() < _nextCheckTime) return;
    _nextCheckTime = Time::Now() + _detectionInterval;

    // The ray of the last look is answered now; a new one goes out for the next.
    std::optional<RaycastHit> hit;
    // An answer that is not ready leaves the current target as it is; only a finished ray that met
    // nothing clears it.
    if (_asyncPhysicsQueryFactory->TryGetRaycastHit(_raycastHandle, hit) == AsyncPhysicsQueryReadStatus::Ready) {
        if (hit && hit->collider)
            ApplyHit(hit->collider->Owner());
        else
            ClearTarget();
    }
    _asyncPhysicsQueryFactory->SubmitRaycast(_raycastHandle, _shotOrigin->Position(), _shotOrigin->Forward(), _range);
}

void GunAimDetector::ApplyHit(const SceneObject& hitObject) {
    Ref<Actor> actor = hitObject.GetComponentInParent<Actor>();
    // A collider that has no actor above it may still name one through a reference.
    if (!actor)
        if (const Ref<ActorRef> reference = hitObject.GetComponentInParent<ActorRef>()) actor = reference->Actor();
    const Ref<ActorAimReaction> reaction = actor ? actor->TryGetModule<ActorAimReaction>() : Ref<ActorAimReaction>{};
    if (!reaction) {
        ClearTarget();
        return;
    }
    // Moving from one limb to another of the same guest ends here, which keeps register and
    // unregister calls in pairs.
    if (reaction == _currentTarget) return;
    if (_currentTarget) _currentTarget->UnregisterAim(this);
    _currentTarget = reaction;
    _currentTarget->RegisterAim(this);
}

void GunAimDetector::ClearTarget() {
    if (_currentTarget) _currentTarget->UnregisterAim(this);
    // Emptied so that a repeated call does not unregister twice.
    _currentTarget = {};
}

}  // namespace fernwick
