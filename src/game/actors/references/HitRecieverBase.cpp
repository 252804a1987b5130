/*
 * Turns what reaches a body part into hits, or into effects on the actor's modules. `GunAffect`
 * sorts guns by type: some call a module and stop, some build a `HitParam` and pass it to `Hit`,
 * which raises the events, and the rest do nothing. The gravity pistol bypasses hits and works
 * through the pickup's grab and drop calls.
 */
#include "game/actors/references/HitRecieverBase.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/Query.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/framework/IFreezable.h"
#include "game/actors/framework/IShockable.h"
#include "game/grab/grips/GripBase.h"
#include "game/grab/pickups/Pickup.h"
#include "game/player/damage/IGun.h"

namespace fernwick {

void HitRecieverBase::Describe(Schema<HitRecieverBase>& schema) {
    schema.Field("impulseTrigger", &HitRecieverBase::_impulseTrigger)
        .Field("hitSourceTag", &HitRecieverBase::_hitSourceTag)
        .Field("hitEvent", &HitRecieverBase::HitEvent);
}

// The receiver may stand outside an actor's services, so `_actor` can be null and is checked
// before use.
void HitRecieverBase::Inject(Container& services) { _actor = services.TryResolve<fernwick::Actor>(); }

void HitRecieverBase::Hit(const HitParam& hit) {
    OnHit(hit);
    HitEvent();
}

bool HitRecieverBase::HasHitSourceTag(const PhysicsBody* body, const Collider& collider) const {
    if (_hitSourceTag.empty()) return true;
    // The body may be null, as for a collider without one; the collider's own tag then decides
    // alone.
    return (body && body->Owner().Tag() == _hitSourceTag) || collider.Owner().Tag() == _hitSourceTag;
}

namespace {
/// A gun that a guest fires from its hand hurts on nobody's account.
bool IsHeldByActor(const IGun& gun) {
    // A gun without a pickup counts as not held by an actor, so its hits are put down to the
    // player.
    const Ref<Pickup> pickup = gun.GunObject().GetComponent<Pickup>();
    return pickup && pickup->IsHeldByActor();
}
}  // namespace

void HitRecieverBase::GunAffect(IGun& gun, const RaycastHit& hit, float force, Vec3 direction) {
    // The freeze ray and the shocker act on the body through modules of their own, and the flame gun, the
    // flyswatter and the harpoon through other ways in; none of them is a blow.
    Vec3 impulse;
    switch (gun.GetGunType()) {
        case GunType::KreoGun:
            if (_actor)
                if (const Ref<IFreezable> freezable = _actor->TryGetModule<IFreezable>()) freezable->Freeze();
            // Leaves before `Hit`, so freezing raises neither `OnHit` nor `HitEvent`, even when no
            // module takes it.
            return;
        case GunType::Shocker:
            if (_actor)
                if (const Ref<IShockable> shockable = _actor->TryGetModule<IShockable>()) shockable->Shock();
            return;
        case GunType::Pistol:
        case GunType::Shotgun:
        case GunType::LaserGun:
        case GunType::Grenade:
        case GunType::Firework:
        case GunType::BowArrow:
        case GunType::NailGunBullet: impulse = direction * force; break;
        // The shot's direction is ignored: a force of 5 gives `Vector::Down` * 5 from whichever
        // side it comes.
        case GunType::BalloonGun: impulse = Vector::Down * force; break;
        // A gun type not listed above has no effect here, so a new one that should hurt needs its
        // own case.
        default: return;
    }
    Hit({.gameObject = gun.GunObject(),
         .impactType = ImpactType::Gun,
         .point = hit.point,
         .impulse = impulse,
         .impulseTrigger = _impulseTrigger,
         .damage = gun.Damage(),
         .isPlayerCaused = !IsHeldByActor(gun),
         .isBeam = gun.GetGunType() == GunType::LaserGun});
}

void HitRecieverBase::GravityPistolAffect(Pickup& pickup) {
    // A pickup with no grip in its hierarchy is left ungrabbed.
    if (const Ref<GripBase> grip = pickup.GetComponentInChildren<GripBase>()) pickup.OnGrab(*grip, HandType::None);
}

void HitRecieverBase::GravityPistolAffectStop(Pickup& pickup) {
    // Looks the grip up the same way as the grab did, so the drop names the same grip as long as
    // the hierarchy has not changed between them.
    if (const Ref<GripBase> grip = pickup.GetComponentInChildren<GripBase>()) pickup.OnDrop(*grip);
}

}  // namespace fernwick
