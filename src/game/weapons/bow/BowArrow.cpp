/*
 * Carries an arrow through its flight and back to a state in which it can be shot again. Shoot
 * starts the flight, and three steps registered with the update service run it: the regular one
 * measures the way covered, the late one turns the nose along it, and the fixed one sweeps the
 * head's path for a hit. The first hit ends the flight, is passed on to its receivers and, except
 * on the pickups layer, pins the arrow to what it met. Repair clears the flags that gate these
 * steps and loosens the arrow.
 */
#include "game/weapons/bow/BowArrow.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/material/Material.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/renderers/TrailRenderer.h"
#include "engine/scene/Tweens.h"
#include "game/actors/body/ragdoll/ActorBone.h"
#include "game/actors/body/ragdoll/RagdollModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/framework/ActorTempValues.h"
#include "game/actors/references/HitRecieverBase.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/core/PhysicsLayers.h"
#include "game/core/sound/IAudioService.h"
#include "game/core/update/PersistentUpdateService.h"
#include "game/grab/pickups/Pickup.h"
#include "game/player/damage/IGunAffectable.h"
#include "game/pooling/effects/ObjectPooler.h"
#include "game/pooling/effects/ParticlesPool.h"

namespace fernwick {

namespace {
constexpr float FadeInTime = 0.5f;  ///< Seconds a reset arrow takes to appear.
}  // namespace

const PropertyId BowArrow::DissolveProperty("_DissolveAmount");

void BowArrow::Describe(Schema<BowArrow>& schema) {
    schema.Field("shotForce", &BowArrow::_shotForce)
        .Field("hitMask", &BowArrow::hitMask)
        .Field("connectedExludeLayers", &BowArrow::connectedExludeLayers)
        .Field("rotateDirForceLimits", &BowArrow::rotateDirForceLimits)
        .Field("rotateToDirThreshold", &BowArrow::rotateToDirThreshold)
        .Field("rotateToDirForce", &BowArrow::rotateToDirForce)
        .Required("hitStartFrom", &BowArrow::hitStartFrom)
        .Required("hitEndTo", &BowArrow::hitEndTo)
        .Field("fxPoint", &BowArrow::fxPoint)
        .Field("hitColliders", &BowArrow::hitColliders)
        .Field("actorHitForce", &BowArrow::actorHitForce)
        .Field("pickupHitForce", &BowArrow::pickupHitForce)
        .Field("trail", &BowArrow::trail)
        .Field("turboFxObject", &BowArrow::turboFxObject)
        .Field("meshRenderer", &BowArrow::_meshRenderer)
        .Field("dissolveMaterialRef", &BowArrow::_dissolveMaterialRef)
        .Field("damage", &BowArrow::_damage)
        .Field("hitSound", &BowArrow::_hitSound);
}

void BowArrow::Inject(Container& services) { services.Fill(_objectPooler, _audioManager, _persistentUpdateService); }

void BowArrow::Awake() {
    _pickup = GetComponent<Pickup>();
    _rigidbody = GetComponent<RigidBody>();
    // A thin, fast body needs more care than most to rest where it sticks.
    if (_rigidbody && _rigidbody->SolverIterations() > 0)
        _rigidbody->SetSolverIterations(_rigidbody->SolverIterations() * 2);
    if (_meshRenderer) _defaultMaterial = _meshRenderer->SharedMaterial();
    // Kept in the arrow's own space, so that PhysicsStep can rebuild the head's line from the
    // body's pose instead of reading the drawn transforms.
    _localHitStart = Owner().InverseTransformPoint(hitStartFrom->Position());
    _localHitEnd = Owner().InverseTransformPoint(hitEndTo->Position());
}

void BowArrow::Start() {
    _shootFxPool = _objectPooler->GetPooler<ParticlesPool>(ObjectPoolType::NailHitFx);
    _turboHitFxPool = _objectPooler->GetPooler<ParticlesPool>(ObjectPoolType::BowArrowTurboHitFx);
    DisableEffect();
    OnActivateObject();
}

// A pooled arrow is switched off and on again between its uses.
void BowArrow::OnEnable() {
    // An arrow enabled before its services are filled in leaves the registering to Start; the flag
    // in OnActivateObject keeps the two from registering it twice.
    if (_persistentUpdateService) OnActivateObject();
}

void BowArrow::OnActivateObject() {
    if (std::exchange(_areUpdatesRegistered, true)) return;
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Regular, {this, &BowArrow::UpdateStep},
                                             _updateHandle, true);
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Fixed, {this, &BowArrow::PhysicsStep},
                                             _physicsHandle, true);
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Late, {this, &BowArrow::LateStep}, _lateHandle,
                                             true);
}

void BowArrow::OnDeactivateObject() {
    // The exchange clears the flag before the service is looked at, so a later activation
    // registers afresh, while a second deactivation finds it false and removes nothing.
    if (!std::exchange(_areUpdatesRegistered, false) || !_persistentUpdateService) return;
    _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
    _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Fixed, _physicsHandle);
    _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Late, _lateHandle);
}

bool BowArrow::IsTrailShown() const { return trail && trail->IsEnabled(); }
bool BowArrow::IsTurboShown() const { return turboFxObject && turboFxObject->IsActiveSelf(); }

void BowArrow::SetHitColliders(bool enabled) const {
    for (const Ref<Collider>& collider : hitColliders) {
        if (collider) collider->SetEnabled(enabled);
    }
}

// The claim is made in the arrow's own name, as the one in Connect is, and Release names nothing
// more than that.
void BowArrow::SetOnBow(bool onBow) {
    if (!_pickup) return;
    if (onBow)
        _pickup->Arbiter().Claim(this, {.reason = PickupHolding::Kept, .mode = BodyMode::Ghost});
    else
        _pickup->Arbiter().Release(this);
}

// The draw picks the effects: 0.2 shows neither, 0.5 the trail alone and 0.9 both. A draw of
// exactly 0.3 or 0.8 is not yet over its limit.
void BowArrow::ApplyEffectsForCharge(float chargeAmount) {
    if (trail) {
        // Old points go first, or the trail would still show where the arrow was before this shot.
        trail->Clear();
        trail->SetEnabled(chargeAmount > 0.3f);
    }
    if (turboFxObject) turboFxObject->SetActive(chargeAmount > 0.8f);
}

void BowArrow::DisableEffect() {
    if (trail) trail->SetEnabled(false);
    if (turboFxObject) turboFxObject->SetActive(false);
}

void BowArrow::CreateTurboHitFx(Vec3 position) {
    if (_turboHitFxPool) _turboHitFxPool->PlayAt(position);
}

void BowArrow::Shoot(Vec3 direction, float chargeAmount) {
    // It leaves the string along the way it is sent, so that what its head looks for lies ahead of it.
    if (LengthSquared(direction) > 1e-10f) Owner().SetRotation(FromToRotation(Vector::Up, direction));
    Owner().SetParent(nullptr);
    // The bow's hold has to end before the impulse below, which needs a body that is free to move.
    SetOnBow(false);
    // In flight the linecast in PhysicsStep finds the hit, not these colliders. They stay off
    // after it too, until Repair turns them on.
    SetHitColliders(false);
    // For a direction of length 1, a draw of 0.5 and a shot force of 5 this is 2.5 newton seconds;
    // a longer direction would push harder.
    if (_rigidbody) _rigidbody->AddForce(direction * chargeAmount * _shotForce, ForceMode::Impulse);
    _deltaFollowStrength = 0;
    _isHitted = false;
    _isFlying = true;
    _isConnected = false;
    // Measured from the launch point, or the first step would take the way from the last flight's
    // end for movement.
    _savedPos = Owner().Position();
    _deltaPos = {};
    // Makes the first sweep begin at the head itself and not where the tip was in an earlier
    // flight.
    _hasLastHitEnd = false;
    ApplyEffectsForCharge(chargeAmount);
    _isTurboBoosted = chargeAmount > 0.8f;
    // Raised last, so that listeners find the arrow already in flight with its effects set.
    OnFlightStart(*this);
}

void BowArrow::UpdateStep(float) {
    if (!_isFlying) return;
    const Vec3 position = Owner().Position();
    _deltaPos = position - _savedPos;
    _savedPos = position;
}

// The nose follows the way it flies, the more so the faster it goes. It turns through its body: a write to its
// transform would put the body back where the drawing of it has got to.
void BowArrow::LateStep(float deltaTime) {
    // Growing by 4 a second, the steering is at full strength a quarter of a second after Shoot
    // set it to zero. It grows between flights as well, which is why Shoot has to reset it.
    _deltaFollowStrength = std::min(1.0f, _deltaFollowStrength + 4 * deltaTime);
    if (!_isFlying || !_rigidbody) return;
    const float speed = Length(_rigidbody->Velocity());
    if (speed <= rotateToDirThreshold) return;
    // Equal limits leave no range to place the speed in; the result is then 0 and the nose is not
    // turned.
    const float limit = rotateDirForceLimits.x == rotateDirForceLimits.y
                            ? 0.0f
                            : InverseLerp(rotateDirForceLimits.x, rotateDirForceLimits.y, speed);
    // With limits of 5 and 15, a speed of 10 gives 0.5. At full strength, a force of 5 and a frame
    // of 0.02 seconds, the blend is 0.05, a twentieth of the turn that is left.
    const float blend = Clamp01(_deltaFollowStrength * limit * rotateToDirForce * deltaTime);
    // An arrow that has hardly moved has no direction to normalize, so it keeps the way it points.
    if (blend <= 0 || LengthSquared(_deltaPos) < 1e-10f) return;
    const Quat target = FromToRotation(Vector::Up, Normalized(_deltaPos));
    _rigidbody->MoveRotation(Slerp(_rigidbody->Rotation(), target, blend));
}

void BowArrow::PhysicsStep(float) {
    if (!_isFlying || _isHitted) return;
    // Where the body is in this step, which the drawing lags behind; and from where the head was at the step
    // before, so that nothing between two steps goes unseen at full speed.
    const Pose pose = _rigidbody ? _rigidbody->GetPose() : Owner().WorldPose();
    const Vec3 start = pose.position + pose.rotation * _localHitStart;
    const Vec3 end = pose.position + pose.rotation * _localHitEnd;
    // The first sweep after a shot covers the head from start to end; later ones run from the last
    // tip to the present one. At 50 metres a second and steps of 0.02 seconds that is a metre each
    // time.
    const Vec3 from = _hasLastHitEnd ? _lastHitEnd : start;
    // Stored before the search, so that a miss also moves the start of the next sweep on.
    _lastHitEnd = end;
    _hasLastHitEnd = true;
    const std::optional<RaycastHit> found = Physics::Linecast(from, end, {hitMask, Triggers::Ignore});
    if (!found || !found->collider) return;
    const RaycastHit& hit = *found;
    // Both flags change before anyone hears of the hit, and no later step sweeps again until the
    // next Shoot.
    _isHitted = true;
    _isFlying = false;
    Collider& collider = *hit.collider;

    const Vec3 nose = Owner().Up();
    // One collider can have several receivers on it and its parents, and each gets the hit, with a
    // force chosen by its own type.
    for (const Ref<IGunAffectable>& receiver : collider.GetComponentsInParent<IGunAffectable>()) {
        const bool isGuest = receiver.As<HitRecieverBase>() != nullptr;
        receiver->GunAffect(*this, hit, isGuest ? actorHitForce : pickupHitForce, nose);
    }

    // The arrow sticks to the object it hit, but in a guest with a ragdoll it goes to the first
    // bone, whichever limb was struck.
    SceneObject* anchor = &collider.Owner();
    if (const Ref<HitRecieverBase> guest = collider.GetComponentInParent<HitRecieverBase>()) {
        if (const Ref<Actor> actor = guest->Actor()) {
            if (const Ref<StateMachineModule> machine = actor->TryGetModule<StateMachineModule>();
                machine && !machine->IsState(ActorStates::Knockout)) {
                const Ref<StateBase> knockout = machine->GetStateById(static_cast<int>(ActorStates::Knockout));
                if (knockout && knockout->CanEnter()) {
                    machine->ChangeState(ActorStates::Knockout);
                    // Only a knockout begun here is marked as the player's; a guest already down
                    // keeps the mark it has.
                    actor->SetTemp(ActorTempValues::IsPlayerCausedKnockout, true);
                }
            }
            if (const Ref<RagdollModule> ragdoll = actor->TryGetModule<RagdollModule>();
                ragdoll && !ragdoll->Bones().empty())
                anchor = &ragdoll->Bones().front()->Owner();
        }
    }
    // An arrow knocks a pickup aside but does not stick in it.
    if (collider.Owner().Layer() != PhysicsLayers::Pickups) Connect(*anchor);

    // An arrow that did not stick has not been through Connect, so its flight effects are still on
    // here.
    DisableEffect();
    const Vec3 at = fxPoint ? fxPoint->Position() : hit.point;
    if (_shootFxPool) _shootFxPool->PlayAt(at, fxPoint ? fxPoint->Rotation() : Owner().Rotation());
    _audioManager->PlaySound(_hitSound, at);
}

void BowArrow::Connect(SceneObject& anchor) {
    if (_rigidbody) {
        // The speed is taken off before the claim below makes the body kinematic, as a kinematic
        // body does not take a velocity.
        _rigidbody->SetVelocity({});
        _rigidbody->SetAngularVelocity({});
    }
    if (_pickup)
        _pickup->Arbiter().Claim(
            this, {.reason = PickupHolding::Kept, .mode = BodyMode::Kinematic, .excludeLayers = connectedExludeLayers});
    _isConnected = true;
    // As a child of the anchor, the kinematic arrow is carried along when the anchor moves.
    Owner().SetParent(&anchor);
    if (_isTurboBoosted) CreateTurboHitFx(fxPoint ? fxPoint->Position() : Owner().Position());
    DisableEffect();
}

// Gives up the hold and the parent but leaves the flight flags alone, so an arrow pulled out does
// not look for hits until it is shot again.
void BowArrow::Unconnect() {
    _isConnected = false;
    if (_pickup) _pickup->Arbiter().Release(this);
    Owner().SetParent(nullptr);
}

void BowArrow::Repair() {
    // This releases the claim made by SetOnBow too, so an arrow has to be repaired before it is
    // set on the bow, not after.
    Unconnect();
    DisableEffect();
    _isTurboBoosted = _isHitted = _isFlying = false;
    SetHitColliders(true);
    if (!_meshRenderer || !_dissolveMaterialRef) return;
    // The fade writes to a copy of its own, or other arrows drawn with the same material would
    // fade along. It runs from 1 to 0, standing at 0.5 after a quarter of a second, and then the
    // default material returns.
    const Asset<Material> fading = _dissolveMaterialRef->Clone();
    fading->SetFloat(DissolveProperty, 1);
    _meshRenderer->SetSharedMaterial(fading);
    // A fade still running would, on completing, put the default material back in the middle of
    // the new one.
    _fadeIn.Kill();
    _fadeIn = Tweens::Custom(this, FadeInTime, [fading](float t) { fading->SetFloat(DissolveProperty, 1 - t); })
                  .SetEase(Ease::Linear)
                  .OnComplete([this] { _meshRenderer->SetSharedMaterial(_defaultMaterial); });
}

}  // namespace fernwick
