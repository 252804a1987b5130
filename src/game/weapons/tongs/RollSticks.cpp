/*
 * While the tongs are in a hand, each fixed step looks for a collider at both tips and takes,
 * keeps or drops a pickup by what it finds. Taking parents the pickup to the tongs, claims its
 * body as kinematic and turns off collisions between the two; dropping undoes this, with the
 * collisions coming back after a short wait if the tongs are still active. The button, the grip,
 * the tips, ForceUngrab and a pickup that begins to disable itself all let go through
 * DropGrabbedPickup, which does nothing when the tongs are empty.
 */
#include "game/weapons/tongs/RollSticks.h"

#include "engine/base/Lists.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "game/core/update/PersistentUpdateService.h"
#include "game/grab/grips/GripBase.h"
#include "game/grab/hand/HandsGrabber.h"
#include "game/grab/pickups/IDisableObject.h"
#include "game/grab/pickups/Pickup.h"

namespace fernwick {

namespace {
constexpr float CollideAgainDelay = 0.3f;  ///< Seconds before a released pickup meets the tongs again.
}  // namespace

void RollSticks::Describe(Schema<RollSticks>& schema) {
    using Self = RollSticks;
    schema.Required("detectPointA", &Self::_detectPointA)
        .Required("detectPointB", &Self::_detectPointB)
        .Field("detectMask", &Self::_detectMask)
        .Field("detectDistance", &Self::_detectDistance)
        .Field("triggerFixer", &Self::_triggerFixer)
        .Required("grip", &Self::_grip);
}

void RollSticksAdapter::Describe(Schema<RollSticksAdapter>& schema) {
    schema.Extends<GadgetTriggerAdapter>().Field("rollSticks", &RollSticksAdapter::_gadget);
}

void RollSticks::Inject(Container& services) { services.Fill(_persistentUpdateService, _handsGrabber); }

void RollSticks::Awake() {
    _pickup = GetComponent<Pickup>();
    _rigidbody = GetComponent<RigidBody>();
    _myColliders = GetComponentsInChildren<Collider>(Inactive::Include);
}

void RollSticks::OnEnable() {
    if (_grip) {
        ListenWhileEnabled(_grip, &GripBase::OnGrab, &RollSticks::OnGripGrabbed);
        ListenWhileEnabled(_grip, &GripBase::OnUngrab, &RollSticks::OnGripUngrabbed);
    }
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Fixed, {this, &RollSticks::UpdateStep},
                                             _updateHandle, true);
}

void RollSticks::OnDisable() {
    if (_persistentUpdateService) _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Fixed, _updateHandle);
    DropGrabbedPickup();
}

void RollSticks::OnUnpressed() {
    _active = false;
    DropGrabbedPickup();
}

void RollSticks::OnGripGrabbed(HandType hand) {
    _isGrabbed = true;
    _currentHandType = hand;
}

void RollSticks::OnGripUngrabbed(bool fromRegrab) {
    // Taking a pickup ends in a regrab of the hand. Were that ungrab treated as letting go, the
    // tongs would drop the pickup they had just taken.
    if (fromRegrab) return;
    _isGrabbed = false;
    DropGrabbedPickup();
}

void RollSticks::UpdateStep(float deltaTime) {
    // Runs down in the hand or out of it. With fixed steps of 0.02 s, the 0.5 s delay is spent
    // after about 25 of them.
    _currentGrabDelay = std::max(0.0f, _currentGrabDelay - deltaTime);
    if (_isGrabbed) TestContacts();
}

// Both tips share the _found buffer, so each search overwrites the last one; the result is
// returned as its own reference and outlives that. Only the first count entries belong to this
// search.
Ref<Collider> RollSticks::FirstTouched(const SceneObject& tip) {
    const int count = Physics::OverlapSphere(tip.Position(), _detectDistance, _found, {_detectMask, Triggers::Ignore});
    for (const Ref<Collider>& collider : std::span(_found).first(static_cast<size_t>(count))) {
        if (collider && !Contains(_myColliders, collider)) return collider;
    }
    return nullptr;
}

void RollSticks::TestContacts() {
    if (!_detectPointA || !_detectPointB) return;
    const Ref<Collider> a = FirstTouched(*_detectPointA);
    const Ref<Collider> b = FirstTouched(*_detectPointB);
    _aCast = a != nullptr;
    _bCast = b != nullptr;
    // Once something is held, each tip needs only to touch some collider; whose it is gets
    // compared at the take alone.
    if (!_active || !_aCast || !_bCast) {
        DropGrabbedPickup();
        return;
    }
    // Stands after the drop check, so that the delay holds back a take but not a release.
    if (_isGrabbedPickup || _currentGrabDelay > 0) return;
    const Ref<Pickup> pickupA = a->GetComponentInParent<Pickup>(Inactive::Include);
    const Ref<Pickup> pickupB = b->GetComponentInParent<Pickup>(Inactive::Include);
    // Tips on two different pickups take neither, and the tongs cannot take themselves.
    if (pickupA && pickupA == pickupB && pickupA != _pickup) GrabPickup(*pickupA);
}

// Expects empty tongs: it overwrites the held pickup and its remembered setting without a release.
// TestContacts sees to that before it calls.
void RollSticks::GrabPickup(Pickup& pickup) {
    _grabbedPickup = pickup;
    _isGrabbedPickup = true;
    // Read before it is switched off below, so that the drop gives back the pickup's own setting,
    // which may have been false already.
    _wasGrabMainGrab = pickup.GrabMainGrip();
    _currentGrabDelay = GrabDelay;
    pickup.SetGrabMainGrip(false);
    for (GripBase* grip : pickup.Grips()) {
        if (grip) grip->SetGrabOther(this);
    }
    // The hand holds its item as a body that meets nothing, hung on its attach point, so the tongs cannot hang on
    // what they take: it rides between their tips instead, still solid, so that it is felt between them.
    pickup.MarkExternallyHeld();
    pickup.Arbiter().Claim(this, {.reason = PickupHolding::Carried, .mode = BodyMode::Kinematic});
    pickup.Owner().SetParent(&Owner(), Keep::WorldPose);
    for (const Ref<IDisableObject>& disable : pickup.GetComponents<IDisableObject>()) {
        disable->OnBeginDisable.Add(this, &RollSticks::OnHeldBeginDisable);
        _disableObjects.push_back(disable);
    }
    SetCollisionsWith(pickup, false);
    RegrabCurrentHand();
}

void RollSticks::DropGrabbedPickup() {
    if (!_isGrabbedPickup) return;
    for (const Ref<IDisableObject>& disable : std::exchange(_disableObjects, {})) {
        if (disable) disable->OnBeginDisable.Remove(this, &RollSticks::OnHeldBeginDisable);
    }
    // Cleared before the calls below, so that one of them leading back here finds nothing held and
    // returns.
    _isGrabbedPickup = false;
    _currentGrabDelay = GrabDelay;
    const Ref<Pickup> pickup = std::exchange(_grabbedPickup, nullptr);
    if (pickup) {
        // Whoever has since put the pickup under another parent keeps it; only the tongs' own
        // parenting is undone. The grips below are checked in the same way.
        if (pickup->Owner().Parent() == &Owner()) pickup->Owner().SetParent(nullptr, Keep::WorldPose);
        pickup->Arbiter().Release(this);
        pickup->MarkExternallyReleased();
        pickup->SetGrabMainGrip(_wasGrabMainGrab);
        for (GripBase* grip : pickup->Grips()) {
            if (grip && grip->GrabOther().Get() == this) grip->SetGrabOther(nullptr);
        }
        if (const Ref<RigidBody> body = pickup->RigidbodyRoot()) body->WakeUp();
        // The wait is a routine of the tongs, so it is used only while they are active. Otherwise
        // the collisions return at once, as nothing would be left to restore them later.
        if (IsActiveAndEnabled()) {
            StartRoutine(CollideAgainLater(pickup));
        } else {
            SetCollisionsWith(*pickup, true);
        }
    }
    RegrabCurrentHand();
}

Routine RollSticks::CollideAgainLater(Ref<Pickup> pickup) {
    co_await Seconds(CollideAgainDelay);
    // A pickup taken again during the wait must go on ignoring the tongs. TestContacts cannot
    // retake it that soon, 0.3 s being shorter than its 0.5 s delay, but GrabPickup can also be
    // called directly.
    if (pickup && !(_isGrabbedPickup && _grabbedPickup == pickup)) SetCollisionsWith(*pickup, true);
}

// Sets every pair of colliders, so 4 on the tongs and 3 on the pickup make 12 calls. Inactive ones
// are included on both sides.
void RollSticks::SetCollisionsWith(Pickup& pickup, bool collide) {
    for (const Ref<Collider>& mine : _myColliders) {
        if (!mine) continue;
        for (Collider* theirs : pickup.GetComponentsInChildren<Collider>(Inactive::Include)) {
            if (theirs) mine->IgnoreCollision(*theirs, !collide);
        }
    }
}

void RollSticks::RegrabCurrentHand() {
    if (_isGrabbed && _handsGrabber) _handsGrabber->RegrabRight();
}

}  // namespace fernwick
