/*
 * Carries the ball from hanging to fallen to burst. A knock in OnCollisionEnter calls Disconnect
 * at once, while a shot in GunAffect goes through the DelayedDisconnect routine first. Disconnect
 * starts AllowBreaking, which lifts the protection that Awake put on the ball, and a break then
 * leads through OnBreak to Blast. isConnected guards both ways in, so the ball comes loose once.
 */
#include "game/club/disco/DiscoSphere.h"

#include <limits>

#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Physics.h"
#include "game/props/breakables/BreakOnCollision.h"
#include "game/props/breakables/Breakable.h"
#include "game/spatial/activity/DynamicActivationZoneLogic.h"
#include "game/spatial/activity/ObjectActivityController.h"

namespace fernwick {
namespace {

const PropertyId FresnelOpacityProperty("_FresnelOpacity");

constexpr float ShotDelay = 0.1f;             ///< Seconds between a shot and the fall.
constexpr float UnbreakableAfterFall = 0.2f;  ///< Seconds in which the falling ball cannot break.
constexpr float WakeDelay = 0.1f;
constexpr float WakeScale = 0.3f;

// The ball itself reports Grenade as its gun type, so the blast of one ball also tears loose
// another that still hangs within its reach.
bool TearsLoose(GunType type) {
    using enum GunType;
    return type == Pistol || type == Shotgun || type == LaserGun || type == Grenade || type == NailGunBullet;
}

}  // namespace

void DiscoSphere::Describe(Schema<DiscoSphere>& schema) {
    using Self = DiscoSphere;
    schema.Field("unConnectForce", &Self::unConnectForce)
        .Required("fixedJoint", &Self::fixedJoint)
        .Field("unconnectSound", &Self::unconnectSound)
        .Field("destroyFx", &Self::destroyFx)
        .Required("discoMaterial", &Self::discoMaterial)
        .Field("explodeActorsForce", &Self::_explodeActorsForce)
        .Field("explodeRange", &Self::_explodeRange)
        .Field("actorsMask", &Self::actorsMask)
        .Field("onDisconnect", &Self::OnDisconnect);
}

void DiscoSphere::Inject(Container& services) { services.Fill(_audioManager, _dynamicActivationZoneLogic); }

void DiscoSphere::Awake() {
    _rigidbody = GetComponent<RigidBody>();
    breakOnCollision = GetComponent<BreakOnCollision>();
    breakable = GetComponent<Breakable>();
    _objectActivityController = GetComponentInParent<ObjectActivityController>();
    // The largest float keeps the hanging ball from breaking on a knock; AllowBreaking sets the
    // multiplier to 1 after the fall has begun.
    if (breakOnCollision) breakOnCollision->SetForceMultiplier(std::numeric_limits<float>::max());
    // Must be read before Disconnect writes 0 to the material, or OnDestroy would put back the
    // dark value.
    fersnelOpacity = discoMaterial->GetFloat(FresnelOpacityProperty);
}

void DiscoSphere::OnEnable() {
    if (breakable) ListenWhileEnabled(breakable, &Breakable::OnBreak, &DiscoSphere::OnBreak);
}

// The material is shared, and would otherwise start the next evening dark.
void DiscoSphere::OnDestroy() {
    if (discoMaterial) discoMaterial->SetFloat(FresnelOpacityProperty, fersnelOpacity);
}

// The comparison is strict: with a limit of 3, an impulse of (2, 2, 1) has length 3 and the ball
// holds, while (0, 4, 0) tears it loose.
void DiscoSphere::OnCollisionEnter(const Collision& collision) {
    if (isConnected && Length(collision.impulse) > unConnectForce) Disconnect();
}

// The flag falls here and not only in Disconnect, so a second shot or a knock within the delay
// does not start the fall again. IsConnected() therefore says false while the joint still holds
// for ShotDelay seconds. The force, the hit and the direction play no part.
void DiscoSphere::GunAffect(IGun& gun, const RaycastHit&, float, Vec3) {
    if (!isConnected || !TearsLoose(gun.GetGunType())) return;
    isConnected = false;
    RestartRoutine(_disconnectCor, DelayedDisconnect());
}

Routine DiscoSphere::DelayedDisconnect() {
    co_await Seconds(ShotDelay);
    // The zone is woken round the controller's object if there is one, else round the ball, and
    // before the joint goes.
    const Vec3 around = _objectActivityController ? _objectActivityController->Owner().Position() : Owner().Position();
    _dynamicActivationZoneLogic->ActivateZoneIn(around, WakeDelay, WakeScale);
    Disconnect();
    // A shot leaves no swing: the ball drops straight down.
    if (_rigidbody) {
        _rigidbody->SetVelocity({});
        _rigidbody->SetAngularVelocity({});
    }
}

// Shared end of both ways down. The flag is set again here because a knock comes straight from
// OnCollisionEnter, with no GunAffect before it.
void DiscoSphere::Disconnect() {
    isConnected = false;
    if (fixedJoint) fixedJoint->Destroy();
    fixedJoint = nullptr;
    RestartRoutine(_allowBreaking, AllowBreaking());
    // A body at rest may be asleep and would hang in the air without its joint until something
    // woke it.
    if (_rigidbody) _rigidbody->WakeUp();
    if (unconnectSound) _audioManager->PlaySound(unconnectSound, Owner().Position());
    discoMaterial->SetFloat(FresnelOpacityProperty, 0);
    // Raised last, so listeners find the joint gone, the sparkle out and IsConnected() false.
    OnDisconnect();
}

// Counted from the fall, not from the shot: a ball shot at 0 s falls at about 0.1 s and can break
// from about 0.3 s.
Routine DiscoSphere::AllowBreaking() {
    co_await Seconds(UnbreakableAfterFall);
    if (breakOnCollision) breakOnCollision->SetForceMultiplier(1);
}

void DiscoSphere::OnBreak(Breakable&) {
    if (destroyFx) {
        // Detached first, so the effect does not go with the ball's object and can play to its
        // end.
        destroyFx->Owner().SetParent(nullptr);
        destroyFx->Play();
    }
    Blast();
}

void DiscoSphere::Blast() {
    const Vec3 center = Owner().Position();
    // The buffer has 20 places, so colliders beyond that number are not struck.
    const int count = Physics::OverlapSphere(center, _explodeRange, overlapColliders, {actorsMask});
    std::vector<IGunAffectable*> struck;
    for (int i = 0; i < count; ++i) {
        const Ref<Collider>& collider = overlapColliders[i];
        if (!collider) continue;
        const Ref<IGunAffectable> target = collider->GetComponentInParent<IGunAffectable>();
        // An actor often has several colliders under one parent; the list of those struck gives
        // each target one hit, however many of its colliders overlap.
        if (!target || std::ranges::find(struck, target.Get()) != struck.end()) continue;
        struck.push_back(target.Get());
        const Vec3 towards = center - collider->Owner().Position();
        RaycastHit hit;
        hit.point = center;
        // The normal points from the target back to the ball. When the two centres coincide there
        // is no direction to normalise, so it stays zero.
        hit.normal = Length(towards) < 0.00001f ? Vec3() : Normalized(towards);
        target->GunAffect(*this, hit, _explodeActorsForce, Vec3());
    }
}

}  // namespace fernwick
