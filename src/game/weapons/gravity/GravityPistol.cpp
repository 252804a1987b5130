/*
 * Lifts the thing the player aims at and carries it at the distance where it was taken. While the
 * pistol is held, UpdateStep either searches along the camera's centre ray and outlines a target,
 * or, once OnPressed has set _haveGrabbedTransform, moves the hold; a spring joint between the
 * hold and the lifted body does the pulling. Release, letting go of the pistol, destruction and
 * the lifted thing being disabled end the lift through OnUnpressed, which notifies the pickup and
 * then calls ClearLift. A lifted thing that has vanished goes straight to ClearLift.
 */
#include "game/weapons/gravity/GravityPistol.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/physics/ArticulationBody.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/renderers/LineRenderer.h"
#include "game/actors/body/hits/HitTrackingModule.h"
#include "game/actors/body/ragdoll/ActorBone.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/framework/ActorTempValues.h"
#include "game/actors/framework/IPersonalityReaction.h"
#include "game/actors/references/HitRecieverBase.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/core/sound/IAudioService.h"
#include "game/core/update/PersistentUpdateService.h"
#include "game/grab/hand/GrabHistory.h"
#include "game/grab/helpers/PickupTriggerHandImpulse.h"
#include "game/grab/pickups/GravityPistolIgnore.h"
#include "game/grab/pickups/IDisableObject.h"
#include "game/grab/pickups/IGravityPistolAffectable.h"
#include "game/grab/pickups/Pickup.h"
#include "game/grab/pickups/PickupReference.h"
#include "game/player/camera/PlayerCamera.h"
#include "game/spatial/activity/DynamicActivationZoneLogic.h"
#include "game/spatial/activity/ObjectActivityController.h"
#include "game/visuals/outline/OutlineRenderer.h"

namespace fernwick {

namespace {
constexpr float SlowestDropSquared = 0.09f;  ///< Metres a second, squared: slower, it is sent down at 0.3.
// SlowestDropSquared is the square of this, 0.3 * 0.3 = 0.09, so change the two together: with a
// larger limit, a body falling faster than DropSpeed would be slowed down on release.
constexpr float DropSpeed = 0.3f;

/// The pickup of the object itself, or of the pickup that its colliders stand for.
Ref<Pickup> PickupOf(SceneObject& object) {
    // Looks up through the parents, where SearchTarget looks only at the target itself, so a press
    // can lift a pickup that was not outlined.
    if (const Ref<Pickup> pickup = object.GetComponentInParent<Pickup>()) return pickup;
    if (const Ref<PickupReference> reference = object.GetComponentInParent<PickupReference>())
        return reference->Pickup();
    return nullptr;
}
}  // namespace

void GravityPistol::Describe(Schema<GravityPistol>& schema) {
    using Self = GravityPistol;
    schema.Required("firePoint", &Self::_firePoint)
        .Field("hitMask", &Self::_hitMask)
        .Field("blockMask", &Self::_blockMask)
        .Field("hitDistance", &Self::_hitDistance)
        .Field("sphereCastRadius", &Self::_sphereCastRadius)
        .Field("grabFx", &Self::_grabFx)
        .Field("line", &Self::_line)
        .Field("ringBig", &Self::_ringBig)
        .Field("ringSmall", &Self::_ringSmall)
        .Field("bigRingRotateSpeed", &Self::_bigRingRotateSpeed)
        .Field("smallRingRotateSpeed", &Self::_smallRingRotateSpeed)
        .Field("moveGrabbedSpeed", &Self::_moveGrabbedSpeed)
        .Required("connectJoint", &Self::_connectJoint)
        .Field("dummyArticulationBody", &Self::_dummyArticulationBody)
        .Field("defaultJointForce", &Self::_defaultJointForce)
        .Field("actorsJointForce", &Self::_actorsJointForce)
        .Field("selectColor", &Self::_selectColor)
        .Field("grabColor", &Self::_grabColor)
        .Field("grabLoopSound", &Self::_grabLoopSound);
}

void GravityPistol::Inject(Container& services) {
    services.Fill(_persistentUpdateService, _grabHistory, _audioManager);
    _dynamicActivationZoneLogic = services.TryResolve<DynamicActivationZoneLogic>();
    _playerCamera = services.TryResolve<PlayerCamera>();
}

void GravityPistol::Awake() {
    // The hold and its sparkle stay in the world where they are, whatever the pistol does.
    if (_grabFx) _grabFx->Owner().SetParent(nullptr, Keep::WorldPose);
    if (_connectJoint) {
        _connectJoint->Owner().SetParent(nullptr, Keep::WorldPose);
        _connectPoint = _connectJoint->Owner();
    }
    // Without a dummy body to tie it to, the joint stays off until a press gives it something to
    // hold.
    if (_connectJoint && !_dummyArticulationBody) _connectJoint->SetEnabled(false);
    _pickup = GetComponent<Pickup>();
    _handImpulse = GetComponent<PickupTriggerHandImpulse>();
    ShowLine(false);
}

void GravityPistol::Start() { SetUpdatesRegistered(true); }

void GravityPistol::OnEnable() {
    if (_pickup) {
        _pickup->OnGrabbed.Add(this, &GravityPistol::OnGrabbed);
        _pickup->OnUngrabbed.Add(this, &GravityPistol::OnUngrabbed);
    }
}

void GravityPistol::OnDisable() {
    if (_pickup) {
        _pickup->OnGrabbed.Remove(this, &GravityPistol::OnGrabbed);
        _pickup->OnUngrabbed.Remove(this, &GravityPistol::OnUngrabbed);
    }
    StopLoop();
}

void GravityPistol::OnDestroy() {
    // Ends the lift while the joint and the hold still exist; otherwise the pickup would stay
    // marked as held and its body claimed by a pistol that is gone.
    OnUnpressed();
    SetUpdatesRegistered(false);
    if (_grabFx) _grabFx->Owner().Destroy();
    if (_connectPoint) _connectPoint->Destroy();
}

void GravityPistol::OnActivateObject() { SetUpdatesRegistered(true); }
void GravityPistol::OnDeactivateObject() { SetUpdatesRegistered(false); }

void GravityPistol::SetUpdatesRegistered(bool registered) {
    // Start and OnActivateObject may both ask for registration; the flag lets only the first
    // through. Without the service the flag is not touched.
    if (!_persistentUpdateService || std::exchange(_areUpdatesRegistered, registered) == registered) return;
    if (registered) {
        _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Regular, {this, &GravityPistol::UpdateStep},
                                                 _updateHandle, true);
        _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Fixed, {this, &GravityPistol::FixedUpdateStep},
                                                 _updateFixedHandle, true);
    } else {
        _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
        _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Fixed, _updateFixedHandle);
    }
}

void GravityPistol::OnGrabbed(GripBase&, HandType) { _isGrabbed = true; }

void GravityPistol::OnUngrabbed(GripBase&) {
    OnUnpressed();
    // Asked of the pickup instead of simply set to false, because another hand may still hold the
    // pistol.
    _isGrabbed = _pickup && _pickup->CheckIsGrabbed();
    // UpdateStep does nothing once the pistol is not held, so the line and the outline have to be
    // put away here.
    ShowLine(false);
    DisableOutlineOnNearestPickup();
}

void GravityPistol::UpdateJointForce(float force) {
    if (!_connectJoint) return;
    // Works on a copy of the drive and writes it back, so only the spring changes and the other
    // settings of each axis stay as they were.
    PerAxis<JointDrive> drive = _connectJoint->LinearDrive();
    for (JointDrive& axis : drive.values) axis.spring = force;
    _connectJoint->SetLinearDrive(drive);
}

void GravityPistol::ShowLine(bool show) {
    if (_line && _line->IsEnabled() != show) _line->SetEnabled(show);
}

void GravityPistol::UpdateStep(float deltaTime) {
    if (!_isGrabbed) return;
    if (_ringBig)
        _ringBig->SetLocalRotation(_ringBig->LocalRotation() *
                                   AngleAxis(360 * deltaTime * _bigRingRotateSpeed, Vector::Forward));
    // Something lifted that is gone (eaten, broken, returned to its pool) ends the lift here.
    if (_haveGrabbedTransform && !_grabbedPickup) ClearLift();
    // Without a camera there is no aim: the big ring still turns, but nothing is searched for or
    // carried.
    if (!_playerCamera) return;
    const Ray aim = _playerCamera->ScreenCenterToRay();
    if (_haveGrabbedTransform) {
        if (_ringSmall)
            _ringSmall->SetLocalRotation(_ringSmall->LocalRotation() *
                                         AngleAxis(-360 * deltaTime * _smallRingRotateSpeed, Vector::Forward));
        // Makes the line and the sparkle below follow the lifted thing.
        _nearest = _grabbedPickup->Owner();
        // Pulled on the spring towards a point inside a wall, or beyond one, what hangs on it would be pressed into it
        // ever harder: the goal stops at whatever wall the aim meets, and the hold at any on its way there from the
        // thing's middle. Swung at a wall, a thing still strikes it; held against one, it leans on it no harder than
        // its own thickness lets the spring pull.
        const Vec3 goal = ClearOfWalls(aim.origin, aim.origin + aim.direction * _distanceOnGrabTransform);
        const Vec3 from = _grabbedPickup->Owner().Position();
        const Vec3 toGoal = goal - from;
        const float step = _moveGrabbedSpeed * deltaTime;
        const float far = Length(toGoal);
        // The step starts from the thing itself, not from the hold's last place, so the hold is
        // never more than one step ahead and the spring cannot stretch further. At speed 10 and a
        // frame of 0.02 s the step is 0.2 m: a goal 1 m away is approached by 0.2 m, one 0.1 m
        // away is taken as it is, which also avoids dividing by a zero length.
        const Vec3 towards = far <= step || far <= 0 ? goal : from + toGoal / far * step;
        const Vec3 centre = LiftedCentre();
        // The wall test runs from the centre of mass, but the hold stands for the object's origin,
        // so only the shortened movement is carried over. With a step of 0.2 m and a wall 0.05 m
        // from the centre, the hold moves 0.05 m.
        const Vec3 hold = from + (ClearOfWalls(centre, centre + (towards - from)) - centre);
        if (_connectPoint) {
            if (const Ref<RigidBody> body = _connectPoint->GetComponent<RigidBody>())
                body->MovePosition(hold);
            else
                _connectPoint->SetPosition(hold);
        }
    } else {
        SearchTarget(aim);
        if (!_isGrabbed) return;  // an ignored target ended the frame's work
    }
    if (_nearest && _firePoint) {
        ShowLine(true);
        if (_line) {
            const std::array<Vec3, 2> points{_firePoint->Position(), _nearest->Position()};
            _line->SetPositions(points);
        }
        if (_haveGrabbedTransform) {
            if (_grabFx) {
                _grabFx->Owner().SetPosition(_nearest->Position());
                if (!_grabFx->IsEmitting()) _grabFx->Play();
            }
            // Leaves before the last line, which stops the sparkle whenever nothing is lifted.
            return;
        }
    } else {
        ShowLine(false);
    }
    if (_grabFx && _grabFx->IsEmitting()) _grabFx->Stop();
}

// Tries an exact ray first, and a thicker sphere cast only when the ray hits nothing, so a thing
// aimed at directly wins over its neighbours. What it leaves in _nearest is what OnPressed will
// lift.
void GravityPistol::SearchTarget(const Ray& aim) {
    const QueryFilter filter{_hitMask, Triggers::Ignore};
    Ref<SceneObject> target;
    if (const int found = Physics::RaycastAll(aim, _castHits, _hitDistance, filter); found > 0) {
        target = _castHits[0].GetObject();
    } else if (const int cast = Physics::SphereCastAll(aim, _sphereCastRadius, _castHits, _hitDistance, filter);
               cast > 0) {
        // Only the first entries belong to this cast; the rest of _castHits may still hold hits of
        // an earlier one.
        target = FindNearestTransformKNN(std::span(_castHits).first(size_t(cast)), aim.origin);
    } else {
        DisableOutlineOnNearestPickup();
        _nearest = nullptr;
        return;
    }
    if (!target) DisableOutlineOnNearestPickup();
    // The pickup is looked up again only for a changed target. The old outline has to be hidden
    // before _nearestPickup is overwritten, as nothing else remembers which pickup was lit.
    if (target && target != _nearest) {
        DisableOutlineOnNearestPickup();
        _nearestPickup = target->GetComponent<Pickup>();
        if (const Ref<PickupReference> reference = target->GetComponent<PickupReference>()) {
            _nearestPickup = reference->Pickup();
            // The target becomes the pickup's own object, so the line points at the whole thing
            // and not at the collider that stands for it.
            target = _nearestPickup ? Ref<SceneObject>(_nearestPickup->Owner()) : target;
        }
    }
    _nearest = target;
    // An ignored thing is dropped as if nothing had been hit, which leaves OnPressed without a
    // target.
    if (_nearestPickup && _nearestPickup->GetComponent<GravityPistolIgnore>()) {
        DisableOutlineOnNearestPickup();
        _nearest = nullptr;
        ShowLine(false);
        return;
    }
    if (_nearestPickup && _nearestPickup->Outlinable()) {
        _nearestPickup->Outlinable()->SetOutlineColor(_selectColor);
        _nearestPickup->OutlineShow(true);
    }
}

Ref<SceneObject> GravityPistol::FindNearestTransformKNN(std::span<const RaycastHit> hits, Vec3 fromPosition) const {
    // One exact nearest search over the few candidates of a cast.
    std::array<Ref<SceneObject>, 10> taken;
    size_t count = 0;
    Ref<SceneObject> best;
    float bestDistance = Infinity;
    for (const RaycastHit& hit : hits) {
        const Ref<SceneObject> object = hit.GetObject();
        // The cast may hit the pistol's own object, which must not become its target.
        if (!object || object.Get() == &Owner()) continue;
        // An object with several colliders is measured once. The list holds ten; later objects are
        // still compared, just not remembered, so the result stays the same.
        if (std::find(taken.begin(), taken.begin() + count, object) != taken.begin() + count) continue;
        // Tested for each hit point before the object is remembered, so an object hidden at one
        // point can still qualify through another.
        if (Physics::Linecast(fromPosition, hit.point, {_blockMask, Triggers::Ignore})) continue;
        if (count < taken.size()) taken[count++] = object;
        // Measured to the object's position, not to the hit point; of two equally near, the first
        // one stays.
        const float distance = DistanceSquared(object->Position(), fromPosition);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = object;
        }
    }
    return best;
}

// Restores the white colour before hiding, so neither the select nor the grab colour is left on
// the pickup, and then forgets it.
void GravityPistol::DisableOutlineOnNearestPickup() {
    if (_nearestPickup && _nearestPickup->Outlinable()) {
        _nearestPickup->Outlinable()->SetOutlineColor(Color::White);
        _nearestPickup->OutlineHide(true);
    }
    _nearestPickup = nullptr;
}

void GravityPistol::OnPressed() {
    // A second press during a lift is ignored, so one lift always ends before the next begins.
    if (!_nearest || _haveGrabbedTransform) return;
    const Ref<Pickup> pickup = PickupOf(*_nearest);
    if (!pickup || !pickup->Outlinable() || pickup->GetComponent<GravityPistolIgnore>()) return;
    _grabbedPickup = pickup;
    if (const Ref<IDisableObject> disable = pickup->GetComponent<IDisableObject>()) {
        _disableObject = disable;
        // Lets go of the thing when it is about to be disabled; ClearLift takes the listener off
        // again.
        _disableObject->OnBeginDisable.Add(this, &GravityPistol::OnGrabbedDisabled);
    }
    pickup->Outlinable()->SetOutlineColor(_grabColor);
    if (const Ref<IGravityPistolAffectable> affectable = pickup->GetComponent<IGravityPistolAffectable>())
        affectable->GravityPistolAffect(*pickup);
    if (_grabHistory) _grabHistory->ForceAddToHistory(*pickup, true);
    // Decides the spring: a target with a hit receiver gets the actors' force, even when the
    // receiver has no actor. Otherwise the default force is used and an actor further up the
    // hierarchy may react.
    if (CheckForActor(*_nearest)) {
        UpdateJointForce(_actorsJointForce);
    } else {
        UpdateJointForce(_defaultJointForce);
        CheckForReactionActor(*_nearest);
    }
    _haveGrabbedTransform = true;
    pickup->MarkExternallyHeld();
    _isExternallyHolding = true;

    const Vec3 at = pickup->Owner().Position();
    if (_connectPoint) {
        // The hold is put exactly on the pickup before the joint is connected and enabled, so the
        // spring starts at rest and the thing does not jump.
        _connectPoint->SetPosition(at);
        _connectPoint->SetRotation(pickup->Owner().Rotation());
    }
    // Kept for the whole lift: a thing taken 4 m from the camera is carried 4 m along the aim, or
    // nearer where a wall is in the way.
    if (_playerCamera) _distanceOnGrabTransform = Distance(_playerCamera->ScreenCenterToRay().origin, at);
    if (pickup->IsRigidbody() && pickup->RigidbodyRoot()) {
        // A limb is the ragdoll's to switch; anything else is simulated while it hangs on the hold.
        if (!pickup->GetComponent<ActorBone>()) {
            pickup->Arbiter().Claim(this, {.reason = PickupHolding::Carried, .mode = BodyMode::Dynamic});
            // Remembered so that ClearLift gives back only a claim that was really made; a limb is
            // never claimed here.
            _claimsBody = true;
        }
        pickup->RigidbodyRoot()->WakeUp();
        if (_connectJoint) _connectJoint->Connect(pickup->RigidbodyRoot().Get());
    } else {
        if (const Ref<ObjectActivityController> activity = pickup->GetObjectActivityController())
            activity->ActivateObject();
        if (_connectJoint && pickup->ArticulationRoot()) _connectJoint->Connect(pickup->ArticulationRoot().Get());
    }
    // Enabled with the two where they are, it holds the object as it was taken.
    if (_connectJoint) _connectJoint->SetEnabled(true);
    if (_dynamicActivationZoneLogic) _dynamicActivationZoneLogic->ActivateZoneIn(at, 0.1f, 0.3f);
    if (!_grabLoopAudioSource || !_grabLoopAudioSource->IsPlaying())
        _grabLoopAudioSource = _audioManager->PlaySound(_grabLoopSound, _firePoint);
}

// Answers whether the target is a body part and, on the way, knocks its actor out if the state
// machine allows it. The temp value is set only when the knockout is started here, so an actor
// already down is not put on the player's account.
bool GravityPistol::CheckForActor(SceneObject& target) {
    const Ref<HitRecieverBase> receiver = target.GetComponent<HitRecieverBase>();
    if (!receiver) return false;
    const Ref<Actor> actor = receiver->Actor();
    if (!actor) return true;
    if (const Ref<StateMachineModule> machine = actor->TryGetModule<StateMachineModule>();
        machine && !machine->IsState(ActorStates::Knockout) && machine->CanChangeTo(ActorStates::Knockout)) {
        machine->ChangeState(ActorStates::Knockout);
        actor->SetTemp(ActorTempValues::IsPlayerCausedKnockout, true);
    }
    return true;
}

void GravityPistol::CheckForReactionActor(SceneObject& target) {
    // Starts at the parent, because CheckForActor has already found no receiver on the target
    // itself. A thing without a parent gets no reaction.
    const SceneObject* parent = target.Parent();
    const Ref<HitRecieverBase> receiver = parent ? parent->GetComponentInParent<HitRecieverBase>() : nullptr;
    if (receiver && receiver->Actor()) ReactActor(*receiver->Actor());
}

void GravityPistol::ReactActor(Actor& actor) {
    // An actor without a hit tracking module counts as not immune and may still react.
    if (const Ref<HitTrackingModule> tracking = actor.TryGetModule<HitTrackingModule>();
        tracking && tracking->IsEventImmune())
        return;
    if (const Ref<IPersonalityReaction> reaction = actor.TryGetModule<IPersonalityReaction>())
        reaction->Reaction(true, true, false, false);
}

// Needs a lifted pickup: UpdateStep calls it only after checking that _grabbedPickup is still
// there. Without a body of either kind the object's position stands in for the centre.
Vec3 GravityPistol::LiftedCentre() const {
    if (_grabbedPickup->IsRigidbody() && _grabbedPickup->RigidbodyRoot())
        return _grabbedPickup->RigidbodyRoot()->WorldCenterOfMass();
    if (_grabbedPickup->ArticulationRoot()) return _grabbedPickup->ArticulationRoot()->WorldCenterOfMass();
    return _grabbedPickup->Owner().Position();
}

Vec3 GravityPistol::ClearOfWalls(Vec3 from, Vec3 to) const {
    const std::optional<RaycastHit> wall = Physics::Linecast(from, to, {_blockMask, Triggers::Ignore});
    // The result is never beyond the first wall; with nothing in between, the end point comes back
    // unchanged.
    return wall ? wall->point : to;
}

void GravityPistol::OnGrabbedDisabled() { OnUnpressed(); }

void GravityPistol::OnUnpressed() {
    // Several events can end the same lift, so a second call has to do nothing.
    if (!_haveGrabbedTransform) return;
    // This copy outlives ClearLift, which empties _grabbedPickup, while the body is still needed
    // below.
    const Ref<Pickup> pickup = _grabbedPickup;
    // The hold is lowered first, so that whatever hears it is free finds nothing else holding it.
    if (pickup && _isExternallyHolding) pickup->MarkExternallyReleased();
    _isExternallyHolding = false;
    if (pickup)
        if (const Ref<IGravityPistolAffectable> affectable = pickup->GetComponent<IGravityPistolAffectable>())
            affectable->GravityPistolAffectStop(*pickup);
    if (pickup && _grabHistory) _grabHistory->ForceSetUngrabbedInHistory(*pickup);
    ClearLift();
    if (pickup && pickup->IsRigidbody())
        if (const Ref<RigidBody> body = pickup->RigidbodyRoot()) {
            body->WakeUp();
            // Comes after ClearLift, when the spring no longer pulls. At 0.2 m/s the square is
            // 0.04, below 0.09, so the body is sent down at 0.3; at 0.5 m/s it is 0.25 and the
            // throw is kept.
            if (LengthSquared(body->Velocity()) < SlowestDropSquared) body->SetVelocity(Vector::Down * DropSpeed);
        }
}

// Also called when the lifted thing no longer exists, so each use of _grabbedPickup is guarded.
void GravityPistol::ClearLift() {
    StopLoop();
    _haveGrabbedTransform = false;
    _isExternallyHolding = false;
    if (_connectJoint) {
        _connectJoint->Connect(_dummyArticulationBody.Get());
        // Tied to nothing it would be tied to the world.
        if (!_dummyArticulationBody) _connectJoint->SetEnabled(false);
    }
    if (_grabbedPickup && _claimsBody) _grabbedPickup->Arbiter().Release(this);
    _claimsBody = false;
    DisableOutlineOnNearestPickup();
    // The lifted pickup may differ from the outlined one cleared above, so its colour is reset
    // separately.
    if (_grabbedPickup && _grabbedPickup->Outlinable()) _grabbedPickup->Outlinable()->SetOutlineColor(Color::White);
    if (_disableObject) _disableObject->OnBeginDisable.Remove(this, &GravityPistol::OnGrabbedDisabled);
    _disableObject = nullptr;
    // Cleared together with _nearestPickup, so that the next search treats even the same thing as
    // a new target and finds its pickup again.
    _nearest = nullptr;
    _grabbedPickup = nullptr;
}

void GravityPistol::StopLoop() {
    if (_grabLoopAudioSource) _grabLoopAudioSource->Stop();
    _grabLoopAudioSource = nullptr;
}

void GravityPistol::FixedUpdateStep(float) {
    if (!_haveGrabbedTransform || !_grabbedPickup) return;
    if (_grabbedPickup->IsRigidbody())
        if (const Ref<RigidBody> body = _grabbedPickup->RigidbodyRoot()) body->WakeUp();
    if (_handImpulse && _firePoint) _handImpulse->HandImpulse(-_firePoint->Forward(), _firePoint->Position());
}

void GravityPistolAdapter::Describe(Schema<GravityPistolAdapter>& schema) {
    // Adds the inherited _gadget to the base trigger's fields, under the key "gravityPistol".
    schema.Extends<GadgetTriggerAdapter>().Field<Ref<GravityPistol>, GravityPistolAdapter>(
        "gravityPistol", &GravityPistolAdapter::_gadget);
}

}  // namespace fernwick
