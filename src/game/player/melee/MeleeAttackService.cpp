/*
 * Turns a swing into a delayed blow and lands it on a body under or near the crosshair.
 * DelayedAttack keeps the blow in a single tween; when that fires, Hit casts from the camera as it
 * stands then, and TryLand reports a blow only if ApplyHit found something on the body to take it.
 * A new attack drops a pending one, so at most one blow is waiting.
 */
#include "game/player/melee/MeleeAttackService.h"

#include "engine/base/Random.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Tweens.h"
#include "game/core/records/RecordService.h"
#include "game/player/camera/PlayerCamera.h"
#include "game/player/damage/IGunAffectable.h"
#include "game/player/melee/IBreakable.h"
#include "game/player/melee/IHitImpulseReceiver.h"

namespace fernwick {

void MeleeAttackService::Inject(Container& services) {
    services.Fill(_playerCamera);
    _config = services.Resolve<RecordService>()->GetRecord<MeleeAttackConfig>();
}

void MeleeAttackService::DelayedAttack(MeleeBlow blow, float hitDelay) {
    _attackTween.Kill();
    _attackTween = Tweens::DelayedCall(this, hitDelay, [this, blow = std::move(blow)] { Hit(blow); });
}

void MeleeAttackService::FistAttack() {
    // Damage is rolled at the press, not at the impact: with the defaults, a roll of 4 between 1
    // and 10 lands as 4 after 0.1 seconds.
    const float damage = Random::Range(_config->MinFistDamage, _config->MaxFistDamage);
    DelayedAttack({.damage = damage, .impulsePower = _config->FistImpulsePower}, _config->FistHitDelay);
}

std::optional<RaycastHit> MeleeAttackService::CastWithinReach() const {
    return Physics::Raycast(_playerCamera->ScreenCenterToRay(), _config->HitRaycastDistance, _config->HitMask);
}

void MeleeAttackService::Hit(const MeleeBlow& blow) {
    // The exact ray comes first, so what the crosshair is on wins over its neighbours. The wider
    // sphere is tried only if the ray meets nothing or meets something that cannot take a blow.
    if (const std::optional<RaycastHit> hit = CastWithinReach(); hit && TryLand(blow, *hit)) return;

    const int count = Physics::SphereCastAll(_playerCamera->ScreenCenterToRay(), _config->SpherecastRadius,
                                             _raycastResults, _config->HitRaycastDistance, _config->HitMask);
    // Only the first count entries belong to this cast; the rest of the reused array may hold
    // older hits. The first body that takes the blow ends the search, so one swing never lands
    // twice.
    for (const RaycastHit& hit : std::span(_raycastResults).first(count)) {
        if (TryLand(blow, hit)) return;
    }
}

bool MeleeAttackService::TryLand(const MeleeBlow& blow, const RaycastHit& hit) const {
    if (!ApplyHit(blow, hit)) return false;
    if (blow.onHit) blow.onHit(hit.point);
    return true;
}

bool MeleeAttackService::ApplyHit(const MeleeBlow& blow, const RaycastHit& hit) const {
    const Ref<RigidBody> body = hit.GetRigidBody();
    if (!body) return false;
    const Vec3 forward = _playerCamera->Owner().Forward();
    const Ref<IGun> gun = blow.weapon ? blow.weapon->GetComponent<IGun>() : nullptr;

    // The order of the branches decides what a body with several interfaces does. A fist has no
    // gun, so it passes over IGunAffectable and may still reach IHitReceiver; a body with both
    // IHitReceiver and IBreakable is hit, not broken here.
    if (const auto affectable = body->GetComponent<IGunAffectable>(); affectable && gun) {
        affectable->GunAffect(*gun, hit, blow.impulsePower, forward);
    } else if (const auto receiver = body->GetComponent<IHitReceiver>()) {
        receiver->Hit({.gameObject = blow.weapon,
                       .impactType = blow.impactType,
                       .point = hit.point,
                       .impulse = forward * blow.impulsePower,
                       .damage = blow.damage,
                       .ignoreCooldown = true,
                       .isPlayerCaused = true});
    } else if (const auto pushed = body->GetComponent<IHitImpulseReceiver>(); pushed && pushed->TakesHitImpulse()) {
        // What a blow knocks, such as a carried tray, is knocked rather than smashed, though it may break as it lands.
        pushed->ReceiveHitImpulse(forward * blow.impulsePower, hit.point);
    } else if (const auto breakable = body->GetComponent<IBreakable>()) {
        breakable->Break();
    } else {
        return false;
    }
    return true;
}

}  // namespace fernwick
