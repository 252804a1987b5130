/*
 * Shoots on a press, or clubs instead when melee is enabled and something is within reach. A press
 * first plays its feedback, even if nothing comes of it. Shots and melee blows keep separate
 * cooldowns. For weapons that fire while held, the press sets a flag that Update reads every frame
 * until the release clears it.
 */
#include "game/player/adapters/RangedWeaponAdapter.h"

#include "engine/animation/clips/AnimationClip.h"
#include "engine/base/Random.h"
#include "engine/ui/draw/Sprite.h"
#include "game/player/damage/IShootable.h"
#include "game/player/hands/PlayerAnimatorService.h"
#include "game/player/melee/MeleeAttackService.h"

namespace fernwick {

void RangedWeaponAdapter::Describe(Schema<RangedWeaponAdapter>& schema) {
    using Self = RangedWeaponAdapter;
    schema.Extends<PressFeedback>()
        .Field("holdToShoot", &Self::_holdToShoot)
        .Field("delayBetweenShots", &Self::_delayBetweenShots)
        .Field("attackClip", &Self::_attackClip)
        .Field("useSprite", &Self::_useSprite)
        .Field("useMeleeAttack", &Self::_useMeleeAttack)
        .Field("meleeAttackClip", &Self::_meleeAttackClip)
        .Field("delayBetweenMeleeAttacks", &Self::_delayBetweenMeleeAttacks)
        .Field("meleeHitDelay", &Self::_meleeHitDelay)
        .Field("meleeImpulsePower", &Self::_meleeImpulsePower)
        .Field("meleeDamage", &Self::_meleeDamage);
}

void RangedWeaponAdapter::Inject(Container& services) { services.Fill(_meleeAttackService, _playerAnimatorService); }

void RangedWeaponAdapter::Awake() { _shootable = GetComponent<IShootable>(); }

void RangedWeaponAdapter::Update() {
    if (_holdingTrigger) TryToShoot();
}

void RangedWeaponAdapter::StartAttack() {
    PlayPressFeedback();
    if (_useMeleeAttack) {
        // While the last melee blow is cooling down, a press neither clubs nor shoots, even with
        // nothing in reach.
        if (!_meleeAttack.IsOver(_delayBetweenMeleeAttacks)) return;
        if (_meleeAttackService->CastWithinReach()) return Club();
    }
    // Set only once melee is ruled out, so a press that clubs does not start firing.
    _holdingTrigger = _holdToShoot;
    TryToShoot();
}

void RangedWeaponAdapter::EndAttack() {
    StopPressFeedback();
    _holdingTrigger = false;
}

void RangedWeaponAdapter::Club() {
    _meleeAttack.Restart();
    _playerAnimatorService->PlayItemAttackAnimation(_meleeAttackClip);
    const MeleeAttackConfig& fist = _meleeAttackService->Config();
    // Zero means unset: the power, and likewise the delay below, then comes from the shared fist
    // settings.
    const float impulsePower = _meleeImpulsePower != 0 ? _meleeImpulsePower : fist.FistImpulsePower;
    _meleeAttackService->DelayedAttack({.damage = Random::Range(_meleeDamage), .impulsePower = impulsePower},
                                       _meleeHitDelay != 0 ? _meleeHitDelay : fist.FistHitDelay);
}

void RangedWeaponAdapter::TryToShoot() {
    // Presses and held frames share this cooldown. With a delay of 0.5, a try 0.2 seconds after a
    // shot is dropped, not queued.
    if (!_shot.TryRestart(_delayBetweenShots)) return;
    _shootable->Shoot();
    _playerAnimatorService->PlayItemAttackAnimation(_attackClip);
}

}  // namespace fernwick
