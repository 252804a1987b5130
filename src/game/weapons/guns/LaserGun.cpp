/*
 * Casts the laser's beam along the crosshair, bends it once at a reflecting surface and passes
 * what it strikes to DetectHit. CastBeam settles on a miss, a plain hit or a bounce, and each case
 * sets its own points and stops the effects it does not use. The number of points matters:
 * IsReflecting takes three to mean a bounce.
 */
#include "game/weapons/guns/LaserGun.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/actors/references/HitRecieverBase.h"
#include "game/player/camera/PlayerCamera.h"
#include "game/player/damage/GunHit.h"
#include "game/player/damage/ILaserReflectable.h"

namespace fernwick {

void LaserGun::Describe(Schema<LaserGun>& schema) {
    schema.Extends<BeamGun>()
        .Field("hitReflectVFX", &LaserGun::_hitReflectVFX)
        .Field("maxRayDistance", &LaserGun::_maxRayDistance);
}

void LaserGun::StopEffects() {
    BeamGun::StopEffects();
    StopFx(_hitReflectVFX.Get());
}

void LaserGun::CastBeam() {
    const Vec3 muzzle = _shootOrigin->Position();
    const Vec3 forward = _shootOrigin->Forward();
    const std::optional<RaycastHit> hit =
        GunHit::AimAlong(_playerCamera->ScreenCenterToRay(), _maxRayDistance, {_hitLayerMask});
    if (!hit) {
        SetBeam(std::array{muzzle, muzzle + forward * _maxRayDistance});
        StopEffects();
        return;
    }
    if (hit->collider->GetComponentInParent<ILaserReflectable>()) {
        // Mirrors the direction about the surface normal: (0.6, -0.8, 0) meeting a normal of (0,
        // 1, 0) has a dot of -0.8 and leaves as (0.6, 0.8, 0).
        const Vec3 reflected = forward - 2 * Dot(forward, hit->normal) * hit->normal;
        // The bounce gets only what the first leg left over: with a range of 30 and a hit at 12,
        // that is 18. Max keeps it from going below zero.
        const float remaining = Max(0.0f, _maxRayDistance - hit->distance);
        Vec3 end = hit->point + reflected * remaining;
        if (const std::optional<RaycastHit> bounced =
                Physics::Raycast({hit->point, reflected}, remaining, {_hitLayerMask})) {
            DetectHit(*bounced, reflected);
            PlayHitFx(_hitVFX.Get(), bounced->point);
            end = bounced->point;
        } else {
            StopFx(_hitVFX.Get());
        }
        PlayHitFx(_hitReflectVFX.Get(), hit->point);
        SetBeam(std::array{muzzle, hit->point, end});
    } else {
        StopFx(_hitReflectVFX.Get());
        PlayHitFx(_hitVFX.Get(), hit->point);
        SetBeam(std::array{muzzle, hit->point});
    }
    DetectHit(*hit, forward);
}

void LaserGun::DetectHit(const RaycastHit& hit, Vec3 direction) {
    // The impulse is chosen for each receiver, so one object can hold both an actor's receiver and
    // a plain one. The direct push below is only for bodies where no receiver answered.
    const bool anyReceiver = GunHit::AffectReceivers(*this, hit, direction, [&](IGunAffectable& receiver) {
        return dynamic_cast<HitRecieverBase*>(&receiver) ? _hitActorImpulse : _hitDefaultImpulse;
    });
    if (anyReceiver) return;
    // Unlike the freeze ray's, it pushes the capsule that walks a guest about too.
    if (const Ref<RigidBody> body = hit.GetRigidBody())
        body->AddForceAtPosition(_shootOrigin->Forward() * _hitDefaultImpulse, hit.point, ForceMode::VelocityChange);
}

}  // namespace fernwick
